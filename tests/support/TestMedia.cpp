/*
 * Resolves the build tree's Media folder from compile-time FENMOOR_BINARY_DIR.
 */
#include "TestFolders.h"

namespace FenmoorTest
{
    std::filesystem::path BuildMediaDir() { return std::filesystem::path(FENMOOR_BINARY_DIR) / "Media"; }
}
