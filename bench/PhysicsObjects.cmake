# Physics components and the level's collision shapes: 1000 boxes driven by
# their components (the whole level update with the write-back) against a
# bare b2World::Step of the same boxes, and boxes on one-way platforms
# against the same ground as two-sided chains; heap allocations per step.
fenmoor_bench(bench_physics_objects "${CMAKE_CURRENT_SOURCE_DIR}/PhysicsObjectsBench.cpp" Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_physics_objects PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
