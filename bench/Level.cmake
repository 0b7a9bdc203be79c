# Loading whole level files (10,000 and 100,000 objects) through the set-up
# calls, against gzread of the same file; the level's teardown against its
# load.
fenmoor_bench(bench_level "${CMAKE_CURRENT_SOURCE_DIR}/LevelBench.cpp" Framework DataBuilder ZLIB::ZLIB fenmoor_no_platform_support)
target_include_directories(bench_level PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
