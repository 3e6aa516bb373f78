formwright_test(test_xmlfile ${CMAKE_CURRENT_LIST_DIR}/test_xmlfile.cpp)
formwright_test(test_xmltree ${CMAKE_CURRENT_LIST_DIR}/test_xmltree.cpp)
formwright_test(test_xmlfast ${CMAKE_CURRENT_LIST_DIR}/test_xmlfast.cpp)
