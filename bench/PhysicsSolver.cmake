# The game's contact solver against stock Box2D 2.4.1's, same scenes in one
# run (stock Box2D from its own loaded module), with the ratios printed.
if(NOT TARGET fenmoor_box2d_scenes)
  add_subdirectory("${PROJECT_SOURCE_DIR}/tests/support/Box2DScenes" "${CMAKE_BINARY_DIR}/bench/Box2DScenes")
endif()
fenmoor_bench(bench_physics_solver "${CMAKE_CURRENT_SOURCE_DIR}/PhysicsSolverBench.cpp" fenmoor_box2d_scenes)
