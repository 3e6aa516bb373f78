formwright_test(test_driver ${CMAKE_CURRENT_LIST_DIR}/test_driver.cpp)
