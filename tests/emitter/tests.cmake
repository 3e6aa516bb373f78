# The emitters: golden files, output-file policy, write failures.
find_package(Qt5 5.15 REQUIRED COMPONENTS PrintSupport)
formwright_test(test_emitter ${CMAKE_CURRENT_LIST_DIR}/test_emitter.cpp ${CMAKE_CURRENT_LIST_DIR}/emitterfixture.h)
target_include_directories(test_emitter PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# Only for the constructor checks of the window flags rule.
target_link_libraries(test_emitter PRIVATE Qt5::PrintSupport)

# Writing a form of 100,000 widgets; run with -iterations N for figures.
formwright_test(bench_emitter ${CMAKE_CURRENT_LIST_DIR}/bench_emitter.cpp)

# The checked-in golden output must itself be valid C++: the generated
# header and source of every case are compiled (with moc; one target per
# case, as the cases reuse class names), and one generated project is linked
# into a program with its main.cpp and resource file. The source shape case
# is left out: its example class set lists no include for its layout.
file(GLOB FW_GOLDEN_CASES CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_CURRENT_LIST_DIR}/cases/*)
foreach(case_dir ${FW_GOLDEN_CASES})
  get_filename_component(case_name ${case_dir} NAME)
  file(GLOB_RECURSE case_code CONFIGURE_DEPENDS ${case_dir}/expected/*.h ${case_dir}/expected/*.cpp)
  list(FILTER case_code EXCLUDE REGEX "/main\\.cpp$")
  if(NOT case_code OR case_name STREQUAL "source_shape")
    continue()
  endif()
  add_library(emitter_golden_${case_name} OBJECT ${case_code})
  target_include_directories(emitter_golden_${case_name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support)
  target_link_libraries(emitter_golden_${case_name} PRIVATE Qt5::Widgets)
  # Slot stubs name parameters they do not use.
  target_compile_options(emitter_golden_${case_name} PRIVATE -Wno-unused-parameter)
  add_dependencies(test_emitter emitter_golden_${case_name})
endforeach()

set(FW_GOLDEN_APP ${CMAKE_CURRENT_LIST_DIR}/cases/ui_dialog/expected)
set(FW_GOLDEN_APP_RES ${CMAKE_CURRENT_BINARY_DIR}/emitter_golden_app)
configure_file(${FW_GOLDEN_APP}/res/settingsdialog.qrc ${FW_GOLDEN_APP_RES}/settingsdialog.qrc COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/default_icon.png ${FW_GOLDEN_APP_RES}/settingsdialog.png COPYONLY)
add_executable(emitter_golden_app
  ${FW_GOLDEN_APP}/src/main.cpp ${FW_GOLDEN_APP}/src/settingsdialog.cpp ${FW_GOLDEN_APP}/src/settingsdialog.h
  ${FW_GOLDEN_APP_RES}/settingsdialog.qrc)
target_link_libraries(emitter_golden_app PRIVATE Qt5::Widgets)
target_compile_options(emitter_golden_app PRIVATE -Wno-unused-parameter)
add_dependencies(test_emitter emitter_golden_app)
