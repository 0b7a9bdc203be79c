# The dynamic batcher on the real GL back end: GL draws and CPU time for 3000
# same-material quads, and frames of moving sprites through render nodes,
# culling and the batcher against one buffer drawn in one call, with ratios.
# Needs a display (xvfb-run).
fenmoor_bench(bench_batching "${CMAKE_CURRENT_SOURCE_DIR}/BatchingBench.cpp" ZRendererGL sfml-window)
