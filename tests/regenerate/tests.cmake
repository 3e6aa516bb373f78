# Runs the command line twice on the same form.
formwright_test(test_regenerate ${CMAKE_CURRENT_LIST_DIR}/test_regenerate.cpp)
add_dependencies(test_regenerate formwright-cli)
# The edit -> change the form -> regenerate cycle, compiled with moc and g++.
formwright_test(test_merge ${CMAKE_CURRENT_LIST_DIR}/test_merge.cpp)
add_dependencies(test_merge formwright-cli)
# Each form change of the week is compiled, with Qt 5 and with Qt 6: on a
# busy machine one row takes longer than QtTest's own limit of a function.
set_tests_properties(test_merge PROPERTIES TIMEOUT 1800
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=1200000")
# The merge's own reading of the library's answer: marker lines, regions.
formwright_test(test_class_merge ${CMAKE_CURRENT_LIST_DIR}/test_class_merge.cpp)
# The slots an edited class declares that Qt connects by name, found in
# the user's files.
formwright_test(test_slot_check ${CMAKE_CURRENT_LIST_DIR}/test_slot_check.cpp)
add_dependencies(test_slot_check formwright-cli)
