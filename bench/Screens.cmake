# The screen manager: a push and a pop pausing 49 other layouts against a
# plain loop setting the same flags, and the heap allocations of idle frames,
# of a swipe's frames and of a request's step.
fenmoor_bench(bench_screens "${CMAKE_CURRENT_SOURCE_DIR}/ScreensBench.cpp" Game Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_screens PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
