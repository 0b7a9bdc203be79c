# The project file (uncompressed bytes; gzip is the binary reader's own
# target) read by the project runtime without an application.
fenmoor_fuzzer(fuzz_project_file "${CMAKE_CURRENT_SOURCE_DIR}/ProjectFileFuzz.cpp" Framework)
# Nothing of the desktop platform layer is reached.
target_sources(fuzz_project_file PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
add_dependencies(fuzzers fuzz_project_file)
