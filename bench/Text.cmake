# Glyph atlas insertion per new glyph (against FreeType's rendering alone),
# label and text-block layout, and drawing an unchanged label, on a real
# OpenGL context (run it under a display, e.g. xvfb-run).
fenmoor_bench(bench_text "${CMAKE_CURRENT_SOURCE_DIR}/TextBench.cpp" ZEngineText ZRendererGL sfml-graphics sfml-window)
target_compile_definitions(bench_text PRIVATE
  FENMOOR_BENCH_FONT_DIR="/usr/share/fonts/truetype/dejavu")
