# 100 flairs against 100 sprites of the same size: whole frames of a
# screen-sized level (update, render pass, batcher, GL), the ratio printed
# and the heap allocations of a steady frame counted. Needs a display.
fenmoor_bench(bench_ui_flair "${CMAKE_CURRENT_SOURCE_DIR}/UiFlairBench.cpp" Framework DataBuilder
              fenmoor_test_support fenmoor_test_media fenmoor_gl_test_support fenmoor_no_platform_support)
target_include_directories(bench_ui_flair PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
