# Frames of a level of 100 mirror objects against the same 100 plain
# sprites, in the same run, with the CPU-time ratio and the heap
# allocations of a steady frame. Needs a display (xvfb-run).
fenmoor_bench(bench_reflections "${CMAKE_CURRENT_SOURCE_DIR}/ReflectionsBench.cpp" Framework DataBuilder
              fenmoor_test_support fenmoor_test_media fenmoor_gl_test_support fenmoor_no_platform_support)
target_include_directories(bench_reflections PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
