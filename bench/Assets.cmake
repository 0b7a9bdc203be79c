# Reading animation sets against plain gzread of the same file, loading a
# texture group against hand-written GL uploads of the same textures, and
# building and picking sound sets (heap allocations counted). Needs a display
# for the texture group (run it under xvfb-run) and the GL test support.
if(TARGET fenmoor_gl_test_support)
  fenmoor_bench(bench_assets "${CMAKE_CURRENT_SOURCE_DIR}/AssetsBench.cpp"
    Framework fenmoor_no_platform_support fenmoor_gl_test_support fenmoor_test_support DataBuilder ZLIB::ZLIB)
endif()
