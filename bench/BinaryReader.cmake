# Typed reads through every binary reader source against plain std::istream
# and zlib's gzread over the same data.
fenmoor_bench(bench_binary_reader "${CMAKE_CURRENT_SOURCE_DIR}/BinaryReaderBench.cpp" ZUtil ZLIB::ZLIB)
