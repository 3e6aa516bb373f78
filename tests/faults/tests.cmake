# The whole process under faults: full disks, kills, links and parallel runs.
formwright_test(test_faults ${CMAKE_CURRENT_LIST_DIR}/test_faults.cpp)
add_dependencies(test_faults formwright-cli)
# What others left in the project: linked folders, stale locks, FIFOs,
# spare names of killed runs.
formwright_test(test_surroundings ${CMAKE_CURRENT_LIST_DIR}/test_surroundings.cpp)
add_dependencies(test_surroundings formwright-cli)
