# The complete output compiled as a strict project builds it (see
# compile_strict.sh), against Qt 5 and against Qt 6, with g++ and with
# clang++: the complete classes of the equivalence fixtures (written by the
# build), every emitter case in complete output (written by test_emitter)
# and the reserved-name forms (written by test_reserved_names).
# Without Qt 6 installed its tests are skipped.
set(FW_STRICT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/compile_strict.sh)
# Forms that name every word the name table reserves (written by
# test_reserved_names).
formwright_test(test_reserved_names ${CMAKE_CURRENT_LIST_DIR}/test_reserved_names.cpp)
set_tests_properties(test_reserved_names PROPERTIES FIXTURES_SETUP strict_golden)
set(FW_STRICT_FOLDERS ${CMAKE_BINARY_DIR}/strict/golden ${CMAKE_BINARY_DIR}/strict/reserved
                      ${FW_EQ_COMPLETE_FOLDERS})
set(FW_STRICT_INCLUDES --include ${CMAKE_SOURCE_DIR}/tests/emitter/support
                       --include ${CMAKE_SOURCE_DIR}/tests/equivalence/stubs)
set_tests_properties(test_emitter PROPERTIES FIXTURES_SETUP strict_golden)
find_program(FW_CLANGXX NAMES clang++ clang++-14)
set(FW_STRICT_COMPILERS gcc:g++)
if(FW_CLANGXX)
  list(APPEND FW_STRICT_COMPILERS clang:${FW_CLANGXX})
endif()
foreach(entry ${FW_STRICT_COMPILERS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 label)
  list(GET parts 1 compiler)
  foreach(version 5 6)
    set(name strict_qt${version}_${label})
    add_test(NAME ${name}
             COMMAND ${FW_STRICT_SCRIPT} --qt ${version} ${FW_STRICT_INCLUDES} ${FW_STRICT_FOLDERS})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED strict_golden SKIP_RETURN_CODE 77
                         ENVIRONMENT "CXX=${compiler};FW_JOBS=2")
  endforeach()
endforeach()
