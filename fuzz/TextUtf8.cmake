# The engine's strict UTF-8 walk and the next-character reader that line
# breaking (libunibreak) gets, over arbitrary bytes.
fenmoor_fuzzer(fuzz_text_utf8 "${CMAKE_CURRENT_SOURCE_DIR}/TextUtf8Fuzz.cpp" ZEngineText ZUtil)
add_dependencies(fuzzers fuzz_text_utf8)
