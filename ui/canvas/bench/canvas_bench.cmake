find_package(benchmark REQUIRED)

add_executable(ui_canvas_bench ${CMAKE_CURRENT_LIST_DIR}/canvas_bench.cpp
               ${PROJECT_SOURCE_DIR}/ui/document/bench/generated_document.cpp)
target_link_libraries(ui_canvas_bench PRIVATE zorvi_ui_canvas zorvi_gui_bench_main zorvi_warnings)
