# The static collision shapes block of a level over arbitrary bytes, built
# into a level's physics world and stepped with a falling crate.
fenmoor_fuzzer(fuzz_static_collision "${CMAKE_CURRENT_SOURCE_DIR}/StaticCollisionFuzz.cpp" Framework ZRendererGL DataBuilder)
add_dependencies(fuzzers fuzz_static_collision)
# The framework reaches the application, which asks for a platform support.
target_sources(fuzz_static_collision PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
