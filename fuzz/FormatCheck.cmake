# The check of format texts from the string table over arbitrary text,
# Boost's formatter over every text the check lets through, and the cut of
# what it made as a label's text is cut. Boost's assertions are live: a form
# Boost asserts on in a debug build is found here as a crash, not left to a
# stray write. No other code of this program instantiates Boost.Format.
fenmoor_fuzzer(fuzz_format_check "${CMAKE_CURRENT_SOURCE_DIR}/FormatCheckFuzz.cpp" ZUtil ZEngineText)
target_compile_options(fuzz_format_check PRIVATE -UNDEBUG)
add_dependencies(fuzzers fuzz_format_check)
