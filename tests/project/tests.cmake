formwright_test(test_project ${CMAKE_CURRENT_LIST_DIR}/test_project.cpp)
formwright_test(test_project_qmake ${CMAKE_CURRENT_LIST_DIR}/test_project_qmake.cpp)
formwright_test(test_cmakeproject ${CMAKE_CURRENT_LIST_DIR}/test_cmakeproject.cpp)
formwright_test(test_build_project ${CMAKE_CURRENT_LIST_DIR}/test_build_project.cpp)
