# 100 player characters on one ground under a bench-only input: the level's
# update against the physics step of the same scene whose velocities a plain
# loop writes, and the heap allocations of a steady-state frame.
fenmoor_bench(bench_player "${CMAKE_CURRENT_SOURCE_DIR}/PlayerBench.cpp" Game Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_player PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
