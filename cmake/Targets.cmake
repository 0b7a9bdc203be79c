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
endif()
if(FENMOOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FENMOOR_FUZZ needs clang (libFuzzer)")
  endif()
  # Coverage feedback for every library the fuzz targets reach.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# fenmoor_library(NAME DIR [DEPS ...])
# A static library from the .cpp files directly in DIR (one folder, one library).
function(fenmoor_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  file(GLOB _hdr CONFIGURE_DEPENDS "${dir}/*.h")
  if(_src)
    add_library(${name} STATIC ${_src} ${_hdr})
    target_link_libraries(${name} PUBLIC fenmoor_options ${ARGN})
  else()
    # Header-only (or not yet written): still a target others can link.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE fenmoor_options ${ARGN})
  endif()
endfunction()

# fenmoor_test(NAME DIR [DEPS ...])
# One GoogleTest executable from the .cpp files in DIR; each test case runs in
# its own process through tests/support/isolate.sh (own HOME, XDG folders, TMPDIR).
function(fenmoor_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE fenmoor_options fenmoor_tree_paths fenmoor_test_support GTest::gmock GTest::gtest_main ${ARGN})
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/support/isolate.sh")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# fenmoor_fuzzer(NAME SOURCE [DEPS ...]); CI runs each for a bounded time.
function(fenmoor_fuzzer name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE fenmoor_options fenmoor_tree_paths ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
