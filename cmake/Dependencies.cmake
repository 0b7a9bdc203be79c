# Every dependency comes from Debian's packages; Box2D from Debian's source
# package, unpacked into extern/box2d by scripts/install-deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(SFML 2.5 REQUIRED COMPONENTS graphics window system audio)
find_package(Boost 1.74 REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XRANDR REQUIRED IMPORTED_TARGET xrandr)
pkg_check_modules(XSS IMPORTED_TARGET xscrnsaver)

# SQLCipher is the only SQLite in the program: its header needs SQLITE_HAS_CODEC
# for the key functions, and plain libsqlite3 must never be linked beside it.
add_library(fenmoor_sqlcipher INTERFACE)
target_link_libraries(fenmoor_sqlcipher INTERFACE PkgConfig::SQLCIPHER)
target_compile_definitions(fenmoor_sqlcipher INTERFACE SQLITE_HAS_CODEC)

set(FENMOOR_BOX2D_DIR "${PROJECT_SOURCE_DIR}/extern/box2d")
if(NOT EXISTS "${FENMOOR_BOX2D_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "Box2D source not found in ${FENMOOR_BOX2D_DIR}: run scripts/install-deps.sh")
endif()
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory("${FENMOOR_BOX2D_DIR}" "${CMAKE_BINARY_DIR}/extern/box2d" EXCLUDE_FROM_ALL)
set_target_properties(box2d PROPERTIES CXX_STANDARD 17 POSITION_INDEPENDENT_CODE ON)
# Box2D's own headers are third-party: keep their warnings out of ours.
get_target_property(_box2d_inc box2d INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(box2d PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_box2d_inc}")

# The engine's contact solver (immovable-body flags per contact) takes the
# place of Box2D's b2_contact_solver.cpp; every other Box2D file is untouched.
if(FENMOOR_OWN_CONTACT_SOLVER)
  set_source_files_properties("${FENMOOR_BOX2D_DIR}/src/dynamics/b2_contact_solver.cpp"
    TARGET_DIRECTORY box2d PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(box2d PRIVATE "${PROJECT_SOURCE_DIR}/Engine/Source/Framework/Physics/ContactSolver.cpp")
  target_include_directories(box2d PRIVATE "${FENMOOR_BOX2D_DIR}/src/dynamics")
endif()
