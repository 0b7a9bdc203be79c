# The animation-set reader over arbitrary bytes (inline texture groups parsed
# without GL), then playback timing of whatever it accepted.
fenmoor_fuzzer(fuzz_animation_set "${CMAKE_CURRENT_SOURCE_DIR}/AnimationSetFuzz.cpp" Framework ZRendererGL)
add_dependencies(fuzzers fuzz_animation_set)
# The framework reaches the application, which asks for a platform support.
target_sources(fuzz_animation_set PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
