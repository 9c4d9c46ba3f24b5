find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(ui_inspector_tests
  ${CMAKE_CURRENT_LIST_DIR}/inspector_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inspector_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inspector_display_test.cpp
)
target_link_libraries(ui_inspector_tests PRIVATE zorvi_ui_inspector zorvi_gui_test_main Qt6::Test
                      zorvi_warnings)
gtest_discover_tests(ui_inspector_tests DISCOVERY_TIMEOUT 60)

add_executable(ui_link_picker_tests
  ${CMAKE_CURRENT_LIST_DIR}/link_picker_test.cpp
)
target_link_libraries(ui_link_picker_tests PRIVATE zorvi_ui_inspector zorvi_gui_test_main Qt6::Test
                      zorvi_warnings)
gtest_discover_tests(ui_link_picker_tests DISCOVERY_TIMEOUT 60)
