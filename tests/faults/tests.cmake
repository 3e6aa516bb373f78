# The whole process under faults: full disks, kills, links and parallel runs.
formwright_test(test_faults ${CMAKE_CURRENT_LIST_DIR}/test_faults.cpp)
add_dependencies(test_faults formwright-cli)
