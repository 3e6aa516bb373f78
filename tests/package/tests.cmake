# The build recipes: a CMake project that uses formwright_add_forms() from
# the package as cmake --install puts it below a prefix, and a qmake project
# with the README's extra target, each configured and built with Qt 5 and
# Qt 6.
formwright_test(test_package ${CMAKE_CURRENT_LIST_DIR}/test_package.cpp)
target_compile_definitions(test_package PRIVATE FW_CMAKE="${CMAKE_COMMAND}" FW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(test_package formwright-cli)
set_tests_properties(test_package PROPERTIES TIMEOUT 1500)
