# formwright_add_forms(TARGET <target> FORMS <form.ui>... [SOURCE_PATH <rel>]
#                      [COMPLETE] [OPTIONS <option>...])
#
# Adds the widget class of each form (<rel>/<name>.h and .cpp below the
# calling folder, as formwright-cli writes them; <rel> is "src" unless
# given) to the sources of <target>, and makes the target <target>_forms,
# which runs formwright-cli on the forms in the calling folder and so
# regenerates the classes, merging the edits made to them as a run from the
# command line does. COMPLETE asks for the complete output; OPTIONS are
# handed to formwright-cli as they are (--class-prefix, --header-data, ...;
# not the project options: the function lists the classes itself).
#
# A form whose class is not there yet is converted when the project is
# configured, so that a fresh checkout configures and builds. Building
# <target> itself never writes into the source tree: it warns when a form is
# newer than its class and than the last run of <target>_forms.

set(_FORMWRIGHT_MACROS_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The options of a run that merges into edited classes: a program that
# merges by default says so in its --help with --no-merge.
function(_formwright_merge_options out_var)
  if(NOT DEFINED _FORMWRIGHT_MERGE_OPTIONS)
    execute_process(COMMAND "${FORMWRIGHT_CLI_EXECUTABLE}" --help
                    OUTPUT_VARIABLE help RESULT_VARIABLE result ERROR_QUIET)
    if(help MATCHES "--no-merge")
      set(options "")
    else()
      set(options "--merge")
    endif()
    set(_FORMWRIGHT_MERGE_OPTIONS "${options}" CACHE INTERNAL "formwright-cli options of a merging run")
  endif()
  set(${out_var} "${_FORMWRIGHT_MERGE_OPTIONS}" PARENT_SCOPE)
endfunction()

# The base name of a form's class files: the object name of its top widget,
# without namespaces, in lower case, as formwright-cli names them.
function(_formwright_class_base_name form out_var)
  file(READ "${form}" text)
  string(REGEX MATCH "<widget[^>]*>" top "${text}")
  # One test each: a failed match clears the match of another.
  if(top MATCHES "[ \t\r\n]name=\"([^\"]*)\"")
    set(name "${CMAKE_MATCH_1}")
  elseif(top MATCHES "[ \t\r\n]name='([^']*)'")
    set(name "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "formwright_add_forms: ${form} has no top widget with a name.")
  endif()
  string(REGEX REPLACE "^.*::" "" name "${name}")
  string(TOLOWER "${name}" name)
  set(${out_var} "${name}" PARENT_SCOPE)
endfunction()

function(formwright_add_forms)
  set(options COMPLETE)
  set(one_value_args TARGET SOURCE_PATH)
  set(multi_value_args FORMS OPTIONS)
  cmake_parse_arguments(PARSE_ARGV 0 arg "${options}" "${one_value_args}" "${multi_value_args}")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "formwright_add_forms: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_TARGET)
    message(FATAL_ERROR "formwright_add_forms: TARGET is required.")
  endif()
  if(NOT TARGET "${arg_TARGET}")
    message(FATAL_ERROR "formwright_add_forms: ${arg_TARGET} is not a target.")
  endif()
  if(NOT arg_FORMS)
    message(FATAL_ERROR "formwright_add_forms: FORMS names no form.")
  endif()
  if(NOT DEFINED arg_SOURCE_PATH)
    set(arg_SOURCE_PATH "src")
  endif()

  _formwright_merge_options(merge_options)
  set(run_options --project "${CMAKE_CURRENT_SOURCE_DIR}" --source-path "${arg_SOURCE_PATH}" ${merge_options})
  if(arg_COMPLETE)
    list(APPEND run_options --complete)
  endif()
  list(APPEND run_options ${arg_OPTIONS})

  set(forms "")
  set(classes "")
  foreach(form IN LISTS arg_FORMS)
    get_filename_component(form "${form}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${form}")
      message(FATAL_ERROR "formwright_add_forms: no form ${form}.")
    endif()
    _formwright_class_base_name("${form}" base_name)
    set(class "${CMAKE_CURRENT_SOURCE_DIR}/${arg_SOURCE_PATH}/${base_name}")
    if(NOT EXISTS "${class}.h" OR NOT EXISTS "${class}.cpp")
      message(STATUS "Writing the class of ${form}")
      execute_process(COMMAND "${FORMWRIGHT_CLI_EXECUTABLE}" --quiet ${run_options} "${form}"
                      WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" RESULT_VARIABLE result)
      if(NOT result EQUAL 0 OR NOT EXISTS "${class}.h" OR NOT EXISTS "${class}.cpp")
        message(FATAL_ERROR "formwright_add_forms: formwright-cli could not write the class of ${form}.")
      endif()
    endif()
    target_sources("${arg_TARGET}" PRIVATE "${class}.h" "${class}.cpp")
    list(APPEND forms "${form}")
    list(APPEND classes "${class}.h" "${class}.cpp")
  endforeach()
  # The classes declare Q_OBJECT.
  set_property(TARGET "${arg_TARGET}" PROPERTY AUTOMOC ON)

  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET}_forms.stamp")
  add_custom_target("${arg_TARGET}_forms"
                    COMMAND Formwright::formwright-cli ${run_options} ${forms}
                    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
                    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                    COMMENT "Regenerating the form classes of ${arg_TARGET}"
                    VERBATIM)
  # The lists go in a file: a command line would split them at each ";".
  set(check_list "${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET}_forms_check.cmake")
  file(CONFIGURE OUTPUT "${check_list}" CONTENT [==[
set(FORMS [[@forms@]])
set(CLASSES [[@classes@]])
set(STAMP [[@stamp@]])
set(PROJECT_DIR [[@CMAKE_CURRENT_SOURCE_DIR@]])
set(FORMS_TARGET [[@arg_TARGET@_forms]])
]==] @ONLY)
  add_custom_target("${arg_TARGET}_forms_check"
                    COMMAND "${CMAKE_COMMAND}" "-DCHECK_LIST=${check_list}"
                            -P "${_FORMWRIGHT_MACROS_DIR}/FormwrightCheckForms.cmake"
                    VERBATIM)
  add_dependencies("${arg_TARGET}" "${arg_TARGET}_forms_check")
endfunction()
