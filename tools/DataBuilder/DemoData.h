#pragma once
#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // Writes every binary file of the demo data set below mediaDir, creating
    // folders as needed. Throws on any failure to write.
    void BuildDemoData(const std::filesystem::path& mediaDir);
}
