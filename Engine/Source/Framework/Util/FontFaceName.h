#pragma once
#include <string>

namespace App
{
    // Why a font face name from data is refused, or an empty string: a face
    // names a file of the font folder, nothing else (no sub-folder), and
    // becomes a path only through the data-name rules.
    std::string CheckFontFaceName(const std::string& face);
}
