/*
 * Checks a font face name by the general data-name rules first, then also refuses any name
 * containing a slash.
 */
#include "Framework/Util/FontFaceName.h"

#include "ZUtil/DataPath.h"

namespace App
{
    std::string CheckFontFaceName(const std::string& face)
    {
        std::string refusal = ZUtil::CheckDataName(face);
        if (refusal.empty() && face.find('/') != std::string::npos)
            refusal = "it names a sub-folder";
        return refusal;
    }
}
