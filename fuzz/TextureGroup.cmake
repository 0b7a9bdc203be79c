# The texture-group file and reference readers over arbitrary bytes, with
# textures parsed as the upload needs them but without GL.
fenmoor_fuzzer(fuzz_texture_group "${CMAKE_CURRENT_SOURCE_DIR}/TextureGroupFuzz.cpp" Framework ZRendererGL)
add_dependencies(fuzzers fuzz_texture_group)
# The framework reaches the application, which asks for a platform support.
target_sources(fuzz_texture_group PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
