# The equivalence suite: every fixture form is turned into a class by
# formwright-cli and into setupUi code by Qt's uic at build time; both are
# compiled into test_equivalence, which builds the two forms and compares
# their object trees.
set(FW_EQ_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(FW_EQ_BINARY ${CMAKE_BINARY_DIR}/equivalence)

# Each entry: the test row, the fixture (forms/<file>.ui), the name of its
# top widget, the class prefix and any further options of formwright-cli,
# all separated by ":". The generated class is <prefix><form>, uic's class
# Ui::<form>. A form class inside namespaces is written with "." between
# them (a.b.Name for a::b::Name): the classes are a::b::<prefix>Name and
# a::b::Ui::Name.
set(FW_EQ_FORMS
  simple:simple:Simple:T
  mainwindow:mainwindow:MainWindow:T
  containers:containers:Containers:T
  layouts:layouts:Layouts:T
  items:items:Items:T
  properties:properties:Properties:T
  properties_plain_strings:properties:Properties:P:--no-translate
  custom:custom:Custom:T
  wizard:wizard:Wizard:T
  absolute:absolute:Absolute:T
  groupform:groupform:GroupForm:T
  tabform:tabform:TabForm:T
  legacy:legacy:Legacy:T
  breakbar:breakbar:BreakBar:T
  arranged:arranged:Arranged:T
  namespaced:namespaced:outer.inner.Panel:T
  defaults:defaults:Defaults:T
  functions:functions:Functions:T
  views:views:Views:T
  groups:groups:Groups:T
  stacking:stacking:Stacking:T
  splitters:splitters:Splitters:T
  scrolling:scrolling:Scrolling:T
  firstformat:firstformat:FirstFormat:T
  qfiledialog:qfiledialog:QFileDialog:T
  autoslot:autoslot:AutoSlot:T
  stackpages:stackpages:StackPages:T
  defaultbutton:defaultbutton:DefaultButton:T
)

# Every fixture is built in both output modes: the row as listed, and the
# row with "_complete" appended, --complete added to its options and "C"
# put before its class prefix (both classes are linked into one program).
set(FW_EQ_ROWS)
foreach(entry ${FW_EQ_FORMS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 row)
  list(GET parts 3 prefix)
  list(REMOVE_AT parts 0)
  list(REMOVE_AT parts 2)
  list(INSERT parts 2 C${prefix})
  string(REPLACE ";" ":" rest "${parts}")
  list(APPEND FW_EQ_ROWS ${entry} ${row}_complete:${rest}:--complete)
endforeach()

# The complete output must build with the strict flags of its promise.
set(FW_EQ_STRICT_DEFINITIONS QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_DISABLE_DEPRECATED_BEFORE=0x060000)
set(FW_EQ_STRICT_OPTIONS -Wall -Wextra -Wzero-as-null-pointer-constant -Wsuggest-override -Werror)
set(FW_EQ_COMPLETE_FOLDERS)

set(FW_EQ_GENERATED)
set(FW_EQ_DECLARATIONS "")
set(FW_EQ_CALLS "")
set(FW_EQ_UIC_DONE)
foreach(entry ${FW_EQ_ROWS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 row)
  list(GET parts 1 file)
  list(GET parts 2 form)
  list(GET parts 3 prefix)
  set(options)
  list(LENGTH parts count)
  if(count GREATER 4)
    list(SUBLIST parts 4 -1 options)
  endif()
  string(REPLACE "." ";" scopes ${form})
  list(POP_BACK scopes form)
  string(JOIN "::" scope ${scopes})
  if(scope)
    string(APPEND scope "::")
  endif()
  string(TOLOWER ${form} base)
  set(fixture ${FW_EQ_SOURCE}/forms/${file}.ui)
  set(project ${FW_EQ_BINARY}/${row})
  set(class_header ${project}/src/${base}.h)
  set(class_source ${project}/src/${base}.cpp)
  set(uic_header ${FW_EQ_BINARY}/uic/ui_${file}.h)

  # A run that logs an error fails with status 1, and so does the build.
  # The earlier output is removed first, so that no backups pile up.
  add_custom_command(OUTPUT ${class_header} ${class_source}
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${project}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${project}
    COMMAND $<TARGET_FILE:formwright-cli> --project ${project} --source-path src --class-prefix ${prefix}
            ${options} ${fixture}
    DEPENDS formwright-cli ${fixture}
    COMMENT "formwright-cli ${options} forms/${file}.ui"
    VERBATIM)
  if(NOT file IN_LIST FW_EQ_UIC_DONE)
    add_custom_command(OUTPUT ${uic_header}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${FW_EQ_BINARY}/uic
      COMMAND Qt5::uic -o ${uic_header} ${fixture}
      DEPENDS ${fixture}
      COMMENT "uic forms/${file}.ui"
      VERBATIM)
    list(APPEND FW_EQ_GENERATED ${uic_header})
    list(APPEND FW_EQ_UIC_DONE ${file})
  endif()
  set(class_moc ${FW_EQ_BINARY}/moc/moc_${row}.cpp)
  qt5_generate_moc(${class_header} ${class_moc})

  set(FW_EQ_COMPLETE false)
  if("--complete" IN_LIST options)
    set(FW_EQ_COMPLETE true)
  endif()
  set(FW_EQ_ROW ${row})
  set(FW_EQ_FILE ${file})
  set(FW_EQ_UI_CLASS ${scope}Ui::${form})
  set(FW_EQ_CLASS ${scope}${prefix}${form})
  set(FW_EQ_CLASS_HEADER ${class_header})
  set(FW_EQ_UIC_HEADER ${uic_header})
  configure_file(${FW_EQ_SOURCE}/formpair.cpp.in ${FW_EQ_BINARY}/pair_${row}.cpp @ONLY)
  string(APPEND FW_EQ_DECLARATIONS "TFormPair Form_Pair_${row}();\n")
  string(APPEND FW_EQ_CALLS "    Form_Pair_${row}(),\n")

  set_source_files_properties(${class_header} ${class_source} ${uic_header} ${class_moc}
                              ${FW_EQ_BINARY}/pair_${row}.cpp PROPERTIES SKIP_AUTOMOC ON)
  if(FW_EQ_COMPLETE)
    set_source_files_properties(${class_source} ${class_moc} PROPERTIES
      COMPILE_DEFINITIONS "${FW_EQ_STRICT_DEFINITIONS}" COMPILE_OPTIONS "${FW_EQ_STRICT_OPTIONS}")
    list(APPEND FW_EQ_COMPLETE_FOLDERS ${project}/src)
  else()
    # The generated slot bodies are empty stubs, so their parameters go unused.
    set_source_files_properties(${class_source} PROPERTIES COMPILE_OPTIONS -Wno-unused-parameter)
  endif()
  list(APPEND FW_EQ_GENERATED ${class_header} ${class_source} ${class_moc} ${FW_EQ_BINARY}/pair_${row}.cpp)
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
