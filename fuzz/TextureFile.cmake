# The texture file reader (signature, header, levels) over arbitrary bytes,
# up to the point where the texture would reach OpenGL.
fenmoor_fuzzer(fuzz_texture_file "${CMAKE_CURRENT_SOURCE_DIR}/TextureFileFuzz.cpp" ZRendererGL)
add_dependencies(fuzzers fuzz_texture_file)
