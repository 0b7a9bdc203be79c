# Saving and loading a 10,000-object level against a memcpy of its bytes;
# moving objects with change listeners against plain stores and calls.
fenmoor_bench(bench_save_state "${CMAKE_CURRENT_SOURCE_DIR}/SaveStateBench.cpp" Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_save_state PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
