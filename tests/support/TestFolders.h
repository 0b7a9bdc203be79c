#pragma once
#include <filesystem>
#include <string>

namespace FenmoorTest
{
    // A fresh, empty folder below this test process's own TMPDIR.
    std::filesystem::path MakeTempDir(const std::string& hint = "t");

    // The source tree (for committed data).
    std::filesystem::path SourceDir();

    // The build tree's demo data set (shaders, fonts, the data builder's
    // files). Defined in fenmoor_test_media, which builds the data set first:
    // a program that reads it links that library, so building the program
    // alone also builds what it reads.
    std::filesystem::path BuildMediaDir();

    // Reads a whole file; throws std::runtime_error naming the file on failure.
    std::string ReadFile(const std::filesystem::path& path);
    void WriteFile(const std::filesystem::path& path, const std::string& bytes);
}
