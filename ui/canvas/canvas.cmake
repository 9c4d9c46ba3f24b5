# The canvas: scene building and camera maths (Qt-free), the painter and the widget.
add_library(zorvi_ui_canvas_scene STATIC
  ${CMAKE_CURRENT_LIST_DIR}/view_transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_animation.cpp
)
target_link_libraries(zorvi_ui_canvas_scene PUBLIC zorvi_ui_drawing zorvi_ui_style_colors
                      zorvi_ui_layout zorvi_ui_model
                      PRIVATE zorvi_warnings)

if(NOT ZORVI_CORE_ONLY)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(zorvi_ui_canvas STATIC
    ${CMAKE_CURRENT_LIST_DIR}/canvas_painter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/canvas_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/canvas_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/canvas.hpp
    ${CMAKE_CURRENT_LIST_DIR}/canvas_menu.hpp
  )
  target_link_libraries(zorvi_ui_canvas PUBLIC zorvi_ui_canvas_scene zorvi_ui_store zorvi_ui_layout
                        zorvi_ui_drawing_qt zorvi_ui_view_store zorvi_ui_platform_widgets zorvi_ui_style
                        Qt6::Widgets
                        PRIVATE zorvi_warnings)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/tests/canvas_tests.cmake)
if(ZORVI_BENCHMARKS AND NOT ZORVI_SANITIZE)
  include(${CMAKE_CURRENT_LIST_DIR}/bench/canvas_bench.cmake)
endif()
