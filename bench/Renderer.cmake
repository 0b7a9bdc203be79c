# Draw calls, GL state changes and frame time of a fixed sprite scene through
# the OpenGL renderer, and 2048 x 2048 texture uploads, each against a
# minimal hand-written GL program doing the same work in the same run, with
# the ratios printed at the end. Needs a display (run it under xvfb-run) and
# the GL test support (the call counter), so it is built with the tests.
if(TARGET fenmoor_gl_test_support)
  fenmoor_bench(bench_renderer "${CMAKE_CURRENT_SOURCE_DIR}/RendererBench.cpp" ZRendererGL fenmoor_gl_test_support)
endif()
