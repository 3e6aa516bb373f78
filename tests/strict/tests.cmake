# The complete output compiled as a strict project builds it (see
# compile_strict.sh), against Qt 5 and against Qt 6: the complete classes of
# the equivalence fixtures (written by the build) and every emitter case in
# complete output (written by test_emitter). Without Qt 6 installed its test
# is skipped.
set(FW_STRICT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/compile_strict.sh)
set(FW_STRICT_FOLDERS ${CMAKE_BINARY_DIR}/strict/golden ${FW_EQ_COMPLETE_FOLDERS})
set(FW_STRICT_INCLUDES --include ${CMAKE_SOURCE_DIR}/tests/emitter/support
                       --include ${CMAKE_SOURCE_DIR}/tests/equivalence/stubs)
set_tests_properties(test_emitter PROPERTIES FIXTURES_SETUP strict_golden)
foreach(version 5 6)
  add_test(NAME strict_qt${version}
           COMMAND ${FW_STRICT_SCRIPT} --qt ${version} ${FW_STRICT_INCLUDES} ${FW_STRICT_FOLDERS})
  set_tests_properties(strict_qt${version} PROPERTIES FIXTURES_REQUIRED strict_golden SKIP_RETURN_CODE 77)
endforeach()
