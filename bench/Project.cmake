# Switching the demo level through the project runtime against loading and
# tearing down the same file, and the allocations of a frame while a fade
# runs and the input bindings are read.
fenmoor_bench(bench_project "${CMAKE_CURRENT_SOURCE_DIR}/ProjectBench.cpp" Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_project PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
