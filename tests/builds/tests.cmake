# Projects written or extended by formwright-cli, configured and built with
# CMake and started without a display.
formwright_test(test_builds ${CMAKE_CURRENT_LIST_DIR}/test_builds.cpp)
target_compile_definitions(test_builds PRIVATE FW_CMAKE="${CMAKE_COMMAND}")
add_dependencies(test_builds formwright-cli)
