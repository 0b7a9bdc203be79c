# The options screen's steady frame against the same objects without their
# behaviours (with the frame's heap allocations counted), and building a menu
# level after the loading screen preloaded it against building it cold.
# Needs a display.
fenmoor_bench(bench_options "${CMAKE_CURRENT_SOURCE_DIR}/OptionsBench.cpp" Game Framework DataBuilder sfml-graphics ZLIB::ZLIB)
target_sources(bench_options PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
target_include_directories(bench_options PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
add_dependencies(bench_options fenmoor_media)
