# The level's physics world (seam filter, contact callbacks on every body,
# step listeners) against a bare b2World::Step of the same scene, and the
# heap allocations of its steady-state step.
fenmoor_bench(bench_physics_world "${CMAKE_CURRENT_SOURCE_DIR}/PhysicsWorldBench.cpp" Framework)
target_sources(bench_physics_world PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/NoPlatformSupport.cpp")
