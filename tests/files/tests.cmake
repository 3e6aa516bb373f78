# File safety: the checked save, backups, links and full disks.
formwright_test(test_save ${CMAKE_CURRENT_LIST_DIR}/test_save.cpp)
