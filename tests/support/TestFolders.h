#pragma once
#include <filesystem>
#include <string>

namespace FenmoorTest
{
    // A fresh, empty folder below this test process's own TMPDIR.
    std::filesystem::path MakeTempDir(const std::string& hint = "t");

    // The source tree (for committed data) and the build tree's demo data set.
    std::filesystem::path SourceDir();
    std::filesystem::path BuildMediaDir();

    // Reads a whole file; throws std::runtime_error naming the file on failure.
    std::string ReadFile(const std::filesystem::path& path);
    void WriteFile(const std::filesystem::path& path, const std::string& bytes);
}
