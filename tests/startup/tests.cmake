# The dialog program itself, started as a user would, without a display.
formwright_test(test_startup ${CMAKE_CURRENT_LIST_DIR}/test_startup.cpp)
add_dependencies(test_startup formwright)
