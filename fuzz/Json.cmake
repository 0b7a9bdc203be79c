# The JSON parser over arbitrary text; accepted documents must survive a
# write and a second parse unchanged.
fenmoor_fuzzer(fuzz_json "${CMAKE_CURRENT_SOURCE_DIR}/JsonFuzz.cpp" ZJson)
add_dependencies(fuzzers fuzz_json)
