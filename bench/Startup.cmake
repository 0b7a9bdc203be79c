# Time from starting the game to its first frame (empty data folder and
# existing stores), the settings store's opening cost, the display queries
# start-up makes, and how much the frame smoothing reduces step jitter. Needs
# a display: run it under xvfb-run.
fenmoor_bench(bench_startup "${CMAKE_CURRENT_SOURCE_DIR}/StartupBench.cpp" FenmoorPlatform)
# Its X connections are retried as the game's are.
target_sources(bench_startup PRIVATE "${PROJECT_SOURCE_DIR}/Application/XOpenDisplayRetry.cpp")
target_link_libraries(bench_startup PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(bench_startup Fenmoor)
