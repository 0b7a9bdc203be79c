# One idle frame of a level (1,000 update listeners, 4 layers, 50 tile sets)
# through its update and render pass, against the same quads drawn directly
# through the renderer, with the frame's heap allocations counted; and the
# level's component lookup by type, a miss against a hit. Needs a display.
fenmoor_bench(bench_level_frame "${CMAKE_CURRENT_SOURCE_DIR}/LevelFrameBench.cpp" Framework DataBuilder sfml-graphics ZLIB::ZLIB)
target_sources(bench_level_frame PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
target_include_directories(bench_level_frame PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
add_dependencies(bench_level_frame fenmoor_media)
