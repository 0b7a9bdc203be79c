# Menu buttons and the scroll layer in a running application: an idle frame
# of 200 auto-focus buttons against a plain loop of the same tests, a focus
# move against a direct SetFocus, the neighbour search of their set-up
# against a plain loop over their positions, and a scroll layer over 2,000
# objects against setting the layer's offset directly; heap allocations of
# steady frames counted, held buttons included. Needs a display.
if(TARGET fenmoor_gl_test_support)
  fenmoor_bench(bench_ui_buttons "${CMAKE_CURRENT_SOURCE_DIR}/UiButtonsBench.cpp"
    Game Framework fenmoor_no_platform_support fenmoor_gl_test_support fenmoor_test_support fenmoor_test_media DataBuilder)
  target_include_directories(bench_ui_buttons PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
  add_dependencies(bench_ui_buttons fenmoor_media)
endif()
