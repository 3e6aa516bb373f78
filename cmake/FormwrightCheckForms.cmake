# Run by a build of a target of formwright_add_forms(): warns of each form
# that is newer than its class files and than the last run of the forms
# target, and writes nothing. Each form has two class files, header and
# source, in the order of FORMS; the lists are in the file CHECK_LIST, which
# formwright_add_forms() writes.
#   cmake -DCHECK_LIST=<target>_forms_check.cmake -P FormwrightCheckForms.cmake

include("${CHECK_LIST}")

function(_formwright_time file out_var)
  if(EXISTS "${file}")
    file(TIMESTAMP "${file}" time "%s" UTC)
  else()
    set(time 0)
  endif()
  set(${out_var} "${time}" PARENT_SCOPE)
endfunction()

_formwright_time("${STAMP}" stamp_time)
set(index 0)
foreach(form IN LISTS FORMS)
  _formwright_time("${form}" form_time)
  foreach(offset 0 1)
    math(EXPR class_index "${index} * 2 + ${offset}")
    list(GET CLASSES ${class_index} class)
    _formwright_time("${class}" class_time)
    if(form_time GREATER class_time AND form_time GREATER stamp_time)
      file(RELATIVE_PATH form_name "${PROJECT_DIR}" "${form}")
      file(RELATIVE_PATH class_name "${PROJECT_DIR}" "${class}")
      message(NOTICE "Warning: the form ${form_name} is newer than its class ${class_name}; "
                     "the target ${FORMS_TARGET} regenerates it (cmake --build . --target ${FORMS_TARGET}).")
      break()
    endif()
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()
