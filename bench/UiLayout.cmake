# Pages dragged by a held pointer while an edge panel slides, in a running
# application (whole frames on a real window), against the same level
# without the page and edge behaviours; 1,000 anchors against a plain loop
# placing the same rectangles; heap allocations of steady frames counted.
# Needs a display.
if(TARGET fenmoor_gl_test_support)
  fenmoor_bench(bench_ui_layout "${CMAKE_CURRENT_SOURCE_DIR}/UiLayoutBench.cpp"
    Game Framework fenmoor_no_platform_support fenmoor_gl_test_support fenmoor_test_support fenmoor_test_media DataBuilder)
  target_include_directories(bench_ui_layout PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
  add_dependencies(bench_ui_layout fenmoor_media)
endif()
