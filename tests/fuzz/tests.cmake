# The inputs the fuzz targets once failed on, replayed through the same
# checks without libFuzzer (regressions/form: forms, regressions/run:
# whole-run cases, with the seeds of the whole-run target), the forms the
# compile check once failed on.
formwright_test(test_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/test_fuzz_replay.cpp
                ${CMAKE_SOURCE_DIR}/fuzz/fuzz_checks.cpp ${CMAKE_SOURCE_DIR}/fuzz/fuzz_run_case.cpp)
target_include_directories(test_fuzz_replay PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
target_compile_definitions(test_fuzz_replay PRIVATE FW_FUZZ_DIR="${CMAKE_SOURCE_DIR}/fuzz")

# The code-size guard at the sizes no fuzz input reaches.
formwright_test(test_size_guard ${CMAKE_CURRENT_LIST_DIR}/test_size_guard.cpp)

find_program(FW_PKG_CONFIG NAMES pkg-config)
if(FW_PKG_CONFIG)
  # The macro names the name check compares with, from the compiler itself.
  execute_process(COMMAND sh ${CMAKE_SOURCE_DIR}/fuzz/macro_names.sh ${CMAKE_BINARY_DIR}/fuzz_macros.txt
                          ${CMAKE_CXX_COMPILER}
                  RESULT_VARIABLE fw_macro_names OUTPUT_QUIET ERROR_QUIET)
  if(fw_macro_names EQUAL 0)
    set_tests_properties(test_fuzz_replay PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FW_FUZZ_MACROS=${CMAKE_BINARY_DIR}/fuzz_macros.txt")
  endif()

  # Every form the compile check kept compiles now, or is refused.
  add_test(NAME compile_regressions
           COMMAND sh ${CMAKE_SOURCE_DIR}/fuzz/compile_corpus.sh --cli $<TARGET_FILE:formwright-cli>
                   --expect ${CMAKE_CURRENT_LIST_DIR}/regressions/compile/expected.txt)
endif()


# Short smoke runs of the fuzz targets, only where clang has the libFuzzer
# runtime (Debian: libclang-rt-14-dev). One test builds, each target runs.
find_program(FW_FUZZ_CXX NAMES clang++-14 clang++)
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
if(FW_FUZZ_RUNTIME AND FW_PKG_CONFIG)
  set(fw_fuzz_env "FUZZ_BUILD_DIR=${CMAKE_BINARY_DIR}/fuzz;FUZZ_CXX=${FW_FUZZ_CXX}")
  add_test(NAME fuzz_build COMMAND sh ${CMAKE_SOURCE_DIR}/fuzz/build.sh)
  set_tests_properties(fuzz_build PROPERTIES TIMEOUT 1800 ENVIRONMENT "${fw_fuzz_env}"
                       FIXTURES_SETUP fuzz_binaries)
  foreach(target form run xml)
    add_test(NAME fuzz_smoke_${target} COMMAND sh ${CMAKE_SOURCE_DIR}/fuzz/run.sh 5)
    set_tests_properties(fuzz_smoke_${target} PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED fuzz_binaries
      ENVIRONMENT "${fw_fuzz_env};FUZZ_SKIP_BUILD=1;FUZZ_TARGET=${target};FUZZ_CORPUS_DIR=${CMAKE_BINARY_DIR}/fuzz/corpus-${target}")
  endforeach()
endif()
