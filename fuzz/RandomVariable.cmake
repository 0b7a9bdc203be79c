# The random-variable text of particle properties over arbitrary text.
fenmoor_fuzzer(fuzz_random_variable "${CMAKE_CURRENT_SOURCE_DIR}/RandomVariableFuzz.cpp" Framework)
add_dependencies(fuzzers fuzz_random_variable)
target_sources(fuzz_random_variable PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
