# One empty frame of the application (update and render with no tasks, then
# the buffer swap) against a bare SFML loop that only clears and displays.
fenmoor_bench(bench_application "${CMAKE_CURRENT_SOURCE_DIR}/ApplicationBench.cpp" ZEngine sfml-graphics)
add_dependencies(bench_application fenmoor_media)
# The desktop platform layer is not linked in: the platform support that does nothing.
target_sources(bench_application PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
# The frame loop's step smoothing, as the game runs it.
target_link_libraries(bench_application PRIVATE FenmoorPlatform)
