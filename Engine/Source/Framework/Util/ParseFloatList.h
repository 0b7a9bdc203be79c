#pragma once
#include <string>
#include <vector>

namespace App
{
    // Appends every comma-separated piece of text that reads as a float (the
    // engine's number conversion); pieces that do not are skipped, and an
    // empty text appends nothing.
    void ParseFloatList(const std::string& text, std::vector<float>& out);
}
