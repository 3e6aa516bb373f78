# Runs the command line twice on the same form.
formwright_test(test_regenerate ${CMAKE_CURRENT_LIST_DIR}/test_regenerate.cpp)
add_dependencies(test_regenerate formwright-cli)
