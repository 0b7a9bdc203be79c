# Saved states loaded into a small level: documented errors only, and a
# failed load changes nothing.
# The level sketch and the do-nothing platform support come from the tests'
# support folder, which the fuzz build does not configure.
fenmoor_fuzzer(fuzz_save_state "${CMAKE_CURRENT_SOURCE_DIR}/SaveStateFuzz.cpp" Framework DataBuilder)
target_sources(fuzz_save_state PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
target_include_directories(fuzz_save_state PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
add_dependencies(fuzzers fuzz_save_state)
