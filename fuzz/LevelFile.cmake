# The level-file reader over arbitrary bytes (uncompressed; gzip is the binary
# reader's own target), with a project read from builder bytes and the game's
# behaviours registered.
fenmoor_fuzzer(fuzz_level_file "${CMAKE_CURRENT_SOURCE_DIR}/LevelFileFuzz.cpp" Framework ZRendererGL DataBuilder)
add_dependencies(fuzzers fuzz_level_file)
# The framework reaches the application, which asks for a platform support.
target_sources(fuzz_level_file PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
