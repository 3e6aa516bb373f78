# Runs the command line twice on the same form.
formwright_test(test_regenerate ${CMAKE_CURRENT_LIST_DIR}/test_regenerate.cpp)
add_dependencies(test_regenerate formwright-cli)
# The edit -> change the form -> regenerate cycle, compiled with moc and g++.
formwright_test(test_merge ${CMAKE_CURRENT_LIST_DIR}/test_merge.cpp)
add_dependencies(test_merge formwright-cli)
# One row compiles the class after every form change; on a loaded machine
# that takes longer than QtTest's five minutes a test function.
set_tests_properties(test_merge PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=1200000"
                                TIMEOUT 1800)
