# The WAV check over arbitrary bytes, then the audio library's reader over
# every file the check lets through.
fenmoor_fuzzer(fuzz_wav_check "${CMAKE_CURRENT_SOURCE_DIR}/WavCheckFuzz.cpp" ZAudio)
add_dependencies(fuzzers fuzz_wav_check)
