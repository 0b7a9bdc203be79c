# The text-to-value parsers, the number generators, the colour stream reader
# and the UTF-8 conversions over arbitrary text.
fenmoor_fuzzer(fuzz_text_conversions "${CMAKE_CURRENT_SOURCE_DIR}/TextConversionsFuzz.cpp" ZUtil)
add_dependencies(fuzzers fuzz_text_conversions)
