# The entity framework: update listeners against a plain vector of the same
# calls, deferred calls at two queue sizes, and reading a large project
# against gzread of the same file.
fenmoor_bench(bench_framework "${CMAKE_CURRENT_SOURCE_DIR}/FrameworkBench.cpp" Framework DataBuilder ZLIB::ZLIB)
target_sources(bench_framework PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
