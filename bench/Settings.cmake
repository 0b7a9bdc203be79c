# The persistent dictionary against raw SQL and a plain hash map, and the
# allocations of a frame's input-binding queries.
fenmoor_bench(bench_settings "${CMAKE_CURRENT_SOURCE_DIR}/SettingsBench.cpp" Framework)
target_sources(bench_settings PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
