# The programs on the desktop: command lines of the dialog program, the
# installed tree (desktop entry, icon, man pages, bash and zsh completions).
formwright_test(test_desktop ${CMAKE_CURRENT_LIST_DIR}/test_desktop.cpp)
target_compile_definitions(test_desktop PRIVATE FW_CMAKE="${CMAKE_COMMAND}" FW_HAS_MAN_PAGES=$<BOOL:${FW_HELP2MAN}>)
target_link_libraries(test_desktop PRIVATE formwright_version)
add_dependencies(test_desktop formwright formwright-cli completion)
if(TARGET man)
  add_dependencies(test_desktop man)
endif()
