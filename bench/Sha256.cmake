# SHA-256 throughput of ZUtil::Sha256 against coreutils' sha256sum over the
# same bytes, in one run, with the ratio printed at the end.
fenmoor_bench(bench_sha256 "${CMAKE_CURRENT_SOURCE_DIR}/Sha256Bench.cpp" ZUtil)
