formwright_test(test_translator2 ${CMAKE_CURRENT_LIST_DIR}/test_translator2.cpp)
