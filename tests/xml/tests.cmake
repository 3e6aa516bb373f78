formwright_test(test_xmlfile ${CMAKE_CURRENT_LIST_DIR}/test_xmlfile.cpp)
target_link_libraries(test_xmlfile PRIVATE formwright_xmldom)
formwright_test(test_xmltree ${CMAKE_CURRENT_LIST_DIR}/test_xmltree.cpp)
# It compares the form tree with the DOM's reading of the same files.
target_link_libraries(test_xmltree PRIVATE Qt5::Xml)
formwright_test(test_xmlfast ${CMAKE_CURRENT_LIST_DIR}/test_xmlfast.cpp)
