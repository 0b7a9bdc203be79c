# The CSV row parser and the table over arbitrary text and delimiters.
fenmoor_fuzzer(fuzz_csv "${CMAKE_CURRENT_SOURCE_DIR}/CsvFuzz.cpp" ZUtil)
add_dependencies(fuzzers fuzz_csv)
