# The check of format texts from the string table over arbitrary text, then
# Boost's formatter over every text the check lets through.
fenmoor_fuzzer(fuzz_format_check "${CMAKE_CURRENT_SOURCE_DIR}/FormatCheckFuzz.cpp" ZUtil)
add_dependencies(fuzzers fuzz_format_check)
