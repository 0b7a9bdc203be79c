# A code-built menu of 200 buttons in its scrolling list while it glides,
# against the same 200 labels and outlines drawn by hand at precomputed
# positions, with the heap allocations of a steady frame. Needs a display
# (xvfb-run).
fenmoor_bench(bench_ui_kit "${CMAKE_CURRENT_SOURCE_DIR}/UIKitBench.cpp" Framework fenmoor_menu_demo
              fenmoor_no_platform_support sfml-graphics)
add_dependencies(bench_ui_kit fenmoor_media)
