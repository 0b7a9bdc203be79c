# Frames of a level of animated sprites, a 4096-cell actlet grid and 200
# texts through the level's update, render pass, batcher and GL, against one
# buffer drawn in one call in the same run, with ratios and the heap
# allocations of a steady frame. Needs a display (xvfb-run).
fenmoor_bench(bench_sprites "${CMAKE_CURRENT_SOURCE_DIR}/SpritesBench.cpp" Framework DataBuilder
              fenmoor_test_support fenmoor_test_media fenmoor_gl_test_support fenmoor_no_platform_support)
target_include_directories(bench_sprites PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
