# The equivalence suite: every fixture form is turned into a class by
# formwright-cli and into setupUi code by Qt's uic at build time; both are
# compiled into test_equivalence, which builds the two forms and compares
# their object trees.
set(FW_EQ_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(FW_EQ_BINARY ${CMAKE_BINARY_DIR}/equivalence)

# Each entry: the fixture's file name (forms/<file>.ui) and the name of its
# top widget, which names both generated classes.
set(FW_EQ_FORMS
  simple:Simple
  mainwindow:MainWindow
  containers:Containers
  layouts:Layouts
  items:Items
  properties:Properties
  custom:Custom
  wizard:Wizard
  absolute:Absolute
  groupform:GroupForm
  tabform:TabForm
)

set(FW_EQ_GENERATED)
set(FW_EQ_INCLUDES "")
set(FW_EQ_ENTRIES "")
foreach(entry ${FW_EQ_FORMS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 file)
  list(GET parts 1 form)
  string(TOLOWER ${form} base)
  set(fixture ${FW_EQ_SOURCE}/forms/${file}.ui)
  set(project ${FW_EQ_BINARY}/${file})
  set(class_header ${project}/src/${base}.h)
  set(class_source ${project}/src/${base}.cpp)
  set(uic_header ${FW_EQ_BINARY}/uic/ui_${file}.h)

  # A run that logs an error fails with status 1, and so does the build.
  # The earlier output is removed first, so that no backups pile up.
  add_custom_command(OUTPUT ${class_header} ${class_source}
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${project}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${project}
    COMMAND $<TARGET_FILE:formwright-cli> --project ${project} --source-path src ${fixture}
    DEPENDS formwright-cli ${fixture}
    COMMENT "formwright-cli forms/${file}.ui"
    VERBATIM)
  add_custom_command(OUTPUT ${uic_header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FW_EQ_BINARY}/uic
    COMMAND Qt5::uic -o ${uic_header} ${fixture}
    DEPENDS ${fixture}
    COMMENT "uic forms/${file}.ui"
    VERBATIM)
  qt5_wrap_cpp(class_moc ${class_header})

  set_source_files_properties(${class_header} ${class_source} ${uic_header} PROPERTIES SKIP_AUTOMOC ON)
  list(APPEND FW_EQ_GENERATED ${class_header} ${class_source} ${uic_header} ${class_moc})
  string(APPEND FW_EQ_INCLUDES "#include \"${class_header}\"\n#include \"${uic_header}\"\n")
  string(APPEND FW_EQ_ENTRIES
    "    {\"${file}\", Build_Generated<T${form}>, Build_Uic<Ui::${form}>},\n")
  set(class_moc)
endforeach()

configure_file(${FW_EQ_SOURCE}/formpairs.cpp.in ${FW_EQ_BINARY}/formpairs.cpp @ONLY)
set_source_files_properties(${FW_EQ_BINARY}/formpairs.cpp PROPERTIES SKIP_AUTOMOC ON)

file(GLOB FW_EQ_STUBS CONFIGURE_DEPENDS ${FW_EQ_SOURCE}/stubs/*.h ${FW_EQ_SOURCE}/stubs/*/*.h)
formwright_test(test_equivalence
  ${FW_EQ_SOURCE}/test_equivalence.cpp
  ${FW_EQ_SOURCE}/tformpair.h
  ${FW_EQ_SOURCE}/equivalence.qrc
  ${FW_EQ_STUBS}
  ${FW_EQ_BINARY}/formpairs.cpp
  ${FW_EQ_GENERATED})
target_include_directories(test_equivalence PRIVATE ${FW_EQ_SOURCE} ${FW_EQ_SOURCE}/stubs)
