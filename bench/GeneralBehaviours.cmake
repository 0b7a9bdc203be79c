# The general object behaviours: 500 children of 50 moving physics parents
# against a plain loop calling the same setters, a 64 x 64 collectible
# group's set-up against making its circles directly, and the heap
# allocations of a steady frame with children and enemies under lasting
# affector contacts.
fenmoor_bench(bench_general_behaviours "${CMAKE_CURRENT_SOURCE_DIR}/GeneralBehavioursBench.cpp" Game Framework DataBuilder fenmoor_no_platform_support)
target_include_directories(bench_general_behaviours PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
