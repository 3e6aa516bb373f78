# The dialog, its settings file and the drag-and-drop filters, driven offscreen.
foreach(dialog_test test_dialog test_dialog_settings test_dragdrop test_dialog_run)
  formwright_test(${dialog_test} ${CMAKE_CURRENT_LIST_DIR}/${dialog_test}.cpp ${CMAKE_CURRENT_LIST_DIR}/dialogfixture.h)
  target_link_libraries(${dialog_test} PRIVATE formwright_gui)
  target_include_directories(${dialog_test} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
endforeach()
