# The inspector aside and the link picker dialog.
add_library(zorvi_ui_inspector STATIC
  ${CMAKE_CURRENT_LIST_DIR}/inspector_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inspector_style.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inspector_undo_passthrough.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inspector_vote_k.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inspector_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inspector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_picker_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_picker_delegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_picker.cpp
)
target_link_libraries(zorvi_ui_inspector
  PUBLIC zorvi_ui_store zorvi_ui_layout zorvi_ui_view_store zorvi_ui_drawing zorvi_ui_drawing_qt
         zorvi_ui_style
         Qt6::Widgets
  PRIVATE zorvi_warnings)

include(${CMAKE_CURRENT_LIST_DIR}/tests/inspector_tests.cmake)
