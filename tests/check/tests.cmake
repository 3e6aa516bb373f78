# A run that writes nothing: --check's exit status and lines, --diff
# applied with patch, each against what a real run writes.
formwright_test(test_check ${CMAKE_CURRENT_LIST_DIR}/test_check.cpp)
add_dependencies(test_check formwright-cli)
