# Untrusted forms: hostile texts, path names, nesting, entity expansion and
# the regression forms of the fuzz target.
formwright_test(test_security ${CMAKE_CURRENT_LIST_DIR}/test_security.cpp)

# A short smoke run of the fuzz target, only where clang has the libFuzzer
# runtime (Debian: libclang-rt-14-dev). The run script builds the target.
find_program(FW_FUZZ_CXX NAMES clang++-14 clang++)
find_program(FW_FUZZ_PKG_CONFIG NAMES pkg-config)
if(FW_FUZZ_CXX AND NOT DEFINED FW_FUZZ_RUNTIME)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz_probe.cpp
    "#include <cstddef>\n#include <cstdint>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n")
  execute_process(COMMAND ${FW_FUZZ_CXX} -fsanitize=fuzzer,address,undefined
                          ${CMAKE_BINARY_DIR}/fuzz_probe.cpp -o ${CMAKE_BINARY_DIR}/fuzz_probe
                  RESULT_VARIABLE fw_fuzz_probe OUTPUT_QUIET ERROR_QUIET)
  if(fw_fuzz_probe EQUAL 0)
    set(FW_FUZZ_RUNTIME ON CACHE BOOL "clang can link libFuzzer targets")
  else()
    set(FW_FUZZ_RUNTIME OFF CACHE BOOL "clang can link libFuzzer targets")
  endif()
endif()
if(FW_FUZZ_RUNTIME AND FW_FUZZ_PKG_CONFIG)
  add_test(NAME fuzz_smoke COMMAND sh ${CMAKE_SOURCE_DIR}/fuzz/run.sh 5)
  set_tests_properties(fuzz_smoke PROPERTIES
    TIMEOUT 1800
    ENVIRONMENT "FUZZ_BUILD_DIR=${CMAKE_BINARY_DIR}/fuzz;FUZZ_CORPUS_DIR=${CMAKE_BINARY_DIR}/fuzz/corpus;FUZZ_CXX=${FW_FUZZ_CXX}")
endif()
