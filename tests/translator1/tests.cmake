formwright_test(test_translator_values ${CMAKE_CURRENT_LIST_DIR}/test_translator_values.cpp)
formwright_test(test_translator_properties ${CMAKE_CURRENT_LIST_DIR}/test_translator_properties.cpp)
formwright_test(test_translator_form ${CMAKE_CURRENT_LIST_DIR}/test_translator_form.cpp)
formwright_test(test_form_result ${CMAKE_CURRENT_LIST_DIR}/test_form_result.cpp)
formwright_test(test_translator_complete ${CMAKE_CURRENT_LIST_DIR}/test_translator_complete.cpp)

# Generated statements compiled and run against Qt's own form loader.
find_package(Qt5 5.15 QUIET COMPONENTS UiTools)
if(Qt5UiTools_FOUND)
  formwright_test(test_translator_runtime ${CMAKE_CURRENT_LIST_DIR}/test_translator_runtime.cpp)
  target_link_libraries(test_translator_runtime PRIVATE Qt5::UiTools)
  set(fw_qt_modules Qt5::Core Qt5::Gui Qt5::Widgets)
  set(fw_qt_includes "")
  set(fw_qt_libraries "")
  foreach(module ${fw_qt_modules})
    list(APPEND fw_qt_includes "$<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>")
    list(APPEND fw_qt_libraries "$<TARGET_FILE:${module}>")
  endforeach()
  target_compile_definitions(test_translator_runtime PRIVATE
    "FW_QT_INCLUDES=\"$<JOIN:${fw_qt_includes},|>\""
    "FW_QT_LIBRARIES=\"$<JOIN:${fw_qt_libraries},|>\"")
endif()

# The translation context of a generated class, checked with a translation
# file made by lrelease.
find_package(Qt5 5.15 QUIET COMPONENTS LinguistTools)
if(TARGET Qt5::lrelease)
  formwright_test(test_translation_context ${CMAKE_CURRENT_LIST_DIR}/test_translation_context.cpp)
  target_compile_definitions(test_translation_context PRIVATE "FW_LRELEASE=\"$<TARGET_FILE:Qt5::lrelease>\"")
endif()
