add_executable(ui_canvas_scene_tests
  ${CMAKE_CURRENT_LIST_DIR}/canvas_scene_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas_export_agreement_test.cpp
  ${PROJECT_SOURCE_DIR}/ui/document/bench/generated_document.cpp
)
target_link_libraries(ui_canvas_scene_tests PRIVATE zorvi_ui_canvas_scene zorvi_ui_editing
                      zorvi_warnings GTest::gtest_main)
gtest_discover_tests(ui_canvas_scene_tests DISCOVERY_TIMEOUT 60)

if(NOT ZORVI_CORE_ONLY)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(ui_canvas_widget_tests ${CMAKE_CURRENT_LIST_DIR}/canvas_widget_test.cpp)
  target_link_libraries(ui_canvas_widget_tests PRIVATE zorvi_ui_canvas zorvi_gui_test_main Qt6::Test
                        zorvi_warnings)
  gtest_discover_tests(ui_canvas_widget_tests DISCOVERY_TIMEOUT 60)
endif()
