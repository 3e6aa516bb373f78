# The dialog program itself, started as a user would, without a display.
formwright_test(test_startup ${CMAKE_CURRENT_LIST_DIR}/test_startup.cpp)
add_dependencies(test_startup formwright)

# The first start without a display, on the start script itself (the
# programs are built by then), and the install rules.
add_test(NAME first_start
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/first_start.sh ${CMAKE_BINARY_DIR}/test-first-start/example
                 sh ${CMAKE_SOURCE_DIR}/scripts/start.sh ${CMAKE_BINARY_DIR})
set_tests_properties(first_start PROPERTIES FIXTURES_REQUIRED first_start_folder)
add_test(NAME first_start_clean COMMAND ${CMAKE_COMMAND} -E remove_directory ${CMAKE_BINARY_DIR}/test-first-start)
set_tests_properties(first_start_clean PROPERTIES FIXTURES_SETUP first_start_folder)
add_test(NAME install
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/install.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                 ${CMAKE_BINARY_DIR}/test-install)
set_tests_properties(install PROPERTIES FIXTURES_REQUIRED install_folder)
add_test(NAME install_clean COMMAND ${CMAKE_COMMAND} -E remove_directory ${CMAKE_BINARY_DIR}/test-install)
set_tests_properties(install_clean PROPERTIES FIXTURES_SETUP install_folder)
