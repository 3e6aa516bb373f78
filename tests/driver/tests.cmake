formwright_test(test_driver ${CMAKE_CURRENT_LIST_DIR}/test_driver.cpp)
# Runs the batch front end as a process.
formwright_test(test_cli ${CMAKE_CURRENT_LIST_DIR}/test_cli.cpp)
target_link_libraries(test_cli PRIVATE formwright_version)
add_dependencies(test_cli formwright-cli)
formwright_test(test_cmake_step ${CMAKE_CURRENT_LIST_DIR}/test_cmake_step.cpp)
formwright_test(test_project_step ${CMAKE_CURRENT_LIST_DIR}/test_project_step.cpp)
