# Shared settings and the helpers that declare the project's targets.

add_library(fenmoor_options INTERFACE)
target_compile_options(fenmoor_options INTERFACE -Wall -Wextra)
target_include_directories(fenmoor_options INTERFACE "${PROJECT_SOURCE_DIR}/Engine/Source")
# Where the source and build trees are: only tests, benchmarks and fuzz
# targets need to know (engine objects stay the same wherever the tree is).
add_library(fenmoor_tree_paths INTERFACE)
target_compile_definitions(fenmoor_tree_paths INTERFACE
  FENMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  FENMOOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
if(FENMOOR_SAVE_KEY_TEXT)
  target_compile_definitions(fenmoor_options INTERFACE FENMOOR_SAVE_KEY_TEXT="${FENMOOR_SAVE_KEY_TEXT}")
endif()

if(FENMOOR_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_san})
  add_link_options(-fsanitize=address,undefined)
  # Box2D's directory was added before this point: instrument it too, so the
  # game's contact solver inside it is checked with the rest.
  target_compile_options(box2d PRIVATE ${_san})
  # Every executable keeps each shared library it loads until it exits, so
  # that the leak check at exit sees all their data (see the file's comment);
  # shared libraries and modules are left as they are.
  add_library(fenmoor_modules_stay_loaded OBJECT "${PROJECT_SOURCE_DIR}/cmake/sanitizer/ModulesStayLoaded.c")
  link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:fenmoor_modules_stay_loaded>")
endif()
if(FENMOOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "FENMOOR_FUZZ needs clang (libFuzzer)")
endif()
# With FENMOOR_FUZZ the engine libraries carry libFuzzer's coverage feedback
# (fuzzer-no-link: no fuzzing runtime, so test programs link the very same
# objects; the sanitizer runtime answers the coverage calls with no-ops).
set(FENMOOR_COVERAGE_FLAGS "")
if(FENMOOR_FUZZ)
  set(FENMOOR_COVERAGE_FLAGS -fsanitize=fuzzer-no-link)
endif()

# Every test program compiles these once (its own copy: programs differ in
# their compile definitions, which a shared precompiled header must match).
option(FENMOOR_TEST_PCH "Precompile GoogleTest and the common headers for every test program" ON)
set(FENMOOR_TEST_PCH_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <filesystem> <functional> <map> <memory> <sstream> <string> <vector>)

# fenmoor_library(NAME DIR [DEPS ...])
# A static library from the .cpp files directly in DIR (one folder, one library).
function(fenmoor_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  file(GLOB _hdr CONFIGURE_DEPENDS "${dir}/*.h")
  if(_src)
    add_library(${name} STATIC ${_src} ${_hdr})
    target_link_libraries(${name} PUBLIC fenmoor_options ${ARGN})
    target_compile_options(${name} PRIVATE ${FENMOOR_COVERAGE_FLAGS})
  else()
    # Header-only (or not yet written): still a target others can link.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE fenmoor_options ${ARGN})
  endif()
endfunction()

# fenmoor_test(NAME DIR [DEPS ...])
# One GoogleTest executable from the .cpp files in DIR. CTest runs it as one
# process with the tests in random order (--gtest_shuffle), through
# tests/support/isolate.sh (own HOME, XDG folders, TMPDIR). A test that truly
# needs a process of its own (it changes what a driver reads once per process,
# e.g. through environment variables) goes in a test suite whose name ends in
# "OwnProcess": the shuffled run leaves it out, and CTest runs it alone.
function(fenmoor_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE fenmoor_options fenmoor_tree_paths fenmoor_test_support GTest::gmock GTest::gtest_main ${ARGN})
  if(FENMOOR_TEST_PCH)
    target_precompile_headers(${name} PRIVATE ${FENMOOR_TEST_PCH_HEADERS})
  endif()
  # A test's own code runs little; the engine's optimised code does the work.
  # Unoptimised, test files compile in half the time.
  target_compile_options(${name} PRIVATE -O0)
  set(_isolate "${PROJECT_SOURCE_DIR}/tests/support/isolate.sh")
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${_isolate}")
  # A long program runs as FENMOOR_TEST_PARTS_<NAME> CTest tests (set in
  # tests/CMakeLists.txt), each a GoogleTest shard of its tests in a process
  # of its own, so that none comes near the time limit on a slow machine.
  set(_parts 1)
  if(FENMOOR_TEST_PARTS_${name})
    set(_parts ${FENMOOR_TEST_PARTS_${name}})
  endif()
  math(EXPR _last "${_parts} - 1")
  foreach(_i RANGE ${_last})
    set(_test "${name}")
    if(_parts GREATER 1)
      math(EXPR _n "${_i} + 1")
      set(_test "${name}.part${_n}of${_parts}")
    endif()
    add_test(NAME ${_test} COMMAND "${_isolate}" "$<TARGET_FILE:${name}>" --gtest_shuffle "--gtest_filter=-*OwnProcess.*")
    set_tests_properties(${_test} PROPERTIES TIMEOUT 1500)
    if(_parts GREATER 1)
      set_tests_properties(${_test} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${_parts};GTEST_SHARD_INDEX=${_i}")
    endif()
  endforeach()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." TEST_FILTER "*OwnProcess.*"
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# fenmoor_fuzzer(NAME SOURCE [DEPS ...]); CI runs each for a bounded time.
function(fenmoor_fuzzer name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE fenmoor_options fenmoor_tree_paths ${ARGN})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
