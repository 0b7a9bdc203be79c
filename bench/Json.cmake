# JSON parse and write throughput of ZJson against nlohmann-json on the same
# documents, in one run, with the ratios printed at the end.
fenmoor_bench(bench_json "${CMAKE_CURRENT_SOURCE_DIR}/JsonBench.cpp" ZJson)
