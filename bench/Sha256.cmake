# SHA-256 throughput of ZUtil::Sha256 against OpenSSL's digest over the same
# bytes in the same process, in one run, with the ratio printed at the end.
find_package(OpenSSL COMPONENTS Crypto)
if(OpenSSL_FOUND)
  fenmoor_bench(bench_sha256 "${CMAKE_CURRENT_SOURCE_DIR}/Sha256Bench.cpp" ZUtil OpenSSL::Crypto)
else()
  message(STATUS "bench_sha256 left out: its baseline needs OpenSSL (libssl-dev)")
endif()
