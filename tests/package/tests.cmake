# The build recipes: a CMake project that uses formwright_add_forms() from
# the package as cmake --install puts it below a prefix, and a qmake project
# with the README's extra target, each configured and built with Qt 5 and
# Qt 6.
formwright_test(test_package ${CMAKE_CURRENT_LIST_DIR}/test_package.cpp)
target_compile_definitions(test_package PRIVATE FW_CMAKE="${CMAKE_COMMAND}" FW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(test_package formwright-cli)
# Each row configures and builds a Qt project four times: longer than
# QtTest's five minutes a test function on a loaded machine.
set_tests_properties(test_package PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=1200000"
                                  TIMEOUT 1800)
