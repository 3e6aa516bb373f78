# The project's settings and its own way of making a program.
set(CMAKE_AUTOMOC ON)

function(editor_add_app name)
  cmake_parse_arguments(APP "" "" "SOURCES" ${ARGN})
  add_executable(${name} ${APP_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Widgets)
endfunction()
