# The binary reader over arbitrary bytes, plain and through the gzip decoder.
fenmoor_fuzzer(fuzz_binary_reader "${CMAKE_CURRENT_SOURCE_DIR}/BinaryReaderFuzz.cpp" ZUtil)
add_dependencies(fuzzers fuzz_binary_reader)
