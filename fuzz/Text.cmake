# Label layout and text-block wrapping over arbitrary text with a real font
# (FreeType and libunibreak), without graphics: glyphs are measured, not drawn.
fenmoor_fuzzer(fuzz_text_layout "${CMAKE_CURRENT_SOURCE_DIR}/TextLayoutFuzz.cpp" ZEngineText)
target_compile_definitions(fuzz_text_layout PRIVATE
  FENMOOR_FUZZ_FONT="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
add_dependencies(fuzzers fuzz_text_layout)
