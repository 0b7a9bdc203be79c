# 20 scripted characters walking a script of command objects and layer
# switches, fetching and throwing crates (200 in all), and 50 filtered
# objects: the level's update against the physics step of the same scene
# without behaviours, and the heap allocations of a steady-state frame.
fenmoor_bench(bench_ai "${CMAKE_CURRENT_SOURCE_DIR}/AIBench.cpp" Game Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_ai PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
