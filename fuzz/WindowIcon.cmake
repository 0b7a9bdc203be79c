# The window icon from arbitrary bytes: the texture file reader and the
# icon's own rules (Application/Platform/WindowIcon.cpp, compiled in alone).
fenmoor_fuzzer(fuzz_window_icon "${CMAKE_CURRENT_SOURCE_DIR}/WindowIconFuzz.cpp" ZRendererGL)
target_sources(fuzz_window_icon PRIVATE "${PROJECT_SOURCE_DIR}/Application/Platform/WindowIcon.cpp")
target_include_directories(fuzz_window_icon PRIVATE "${PROJECT_SOURCE_DIR}/Application")
add_dependencies(fuzzers fuzz_window_icon)
