# 200 crates and 4 player characters pushing, carrying and throwing them under
# a bench-only input: the level's update against the physics step of the same
# bodies without behaviours, and the heap allocations of a steady-state frame.
fenmoor_bench(bench_crates "${CMAKE_CURRENT_SOURCE_DIR}/CratesBench.cpp" Game Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_crates PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
