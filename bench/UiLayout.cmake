# Paged screens, edge panels and anchors: a paged screen of 10 pages x 20
# objects turning pages with an edge panel sliding, against the same level
# without those behaviours; 1,000 anchors against a plain loop placing the
# same rectangles; heap allocations of their steady frames.
fenmoor_bench(bench_ui_layout "${CMAKE_CURRENT_SOURCE_DIR}/UiLayoutBench.cpp" Game Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_ui_layout PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
