# Particle effects: reading random-variable texts against std::strtof, and
# 10 effects of 2000 live particles updated and drawn through the level
# against a hand-written loop of the same formula into one buffer and one
# glDrawElements, with the heap allocations of a steady frame. Needs a
# display (run it under xvfb-run).
if(TARGET fenmoor_gl_test_support)
  fenmoor_bench(bench_particles "${CMAKE_CURRENT_SOURCE_DIR}/ParticlesBench.cpp"
    Framework fenmoor_no_platform_support fenmoor_gl_test_support fenmoor_test_support fenmoor_test_media DataBuilder)
endif()
