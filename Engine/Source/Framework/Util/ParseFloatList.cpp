#include "Framework/Util/ParseFloatList.h"

#include "Framework/Entities/PropertySet.h"
#include "ZUtil/TryParse.h"

#include <cmath>

namespace App
{
    std::size_t ParseFloatList(const std::string& text, std::vector<float>& out, NotFinite notFinite)
    {
        std::size_t notFiniteCount = 0;
        if (text.empty())
            return notFiniteCount;
        std::size_t start = 0;
        for (;;)
        {
            const std::size_t comma = text.find(',', start);
            float value;
            if (ZUtil::TryParse(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), value))
            {
                if (!std::isfinite(value))
                    ++notFiniteCount;
                if (std::isfinite(value) || notFinite == NotFinite::Keep)
                    out.push_back(value);
            }
            if (comma == std::string::npos)
                return notFiniteCount;
            start = comma + 1;
        }
    }

    void ReadFloatList(const PropertySet& properties, const std::string& key, std::vector<float>& out)
    {
        std::string text;
        if (!properties.TryGetString(key, text))
            return;
        if (ParseFloatList(text, out) > 0)
            properties.WarnNotFinite(key, "which holds numbers that are not finite; they are left out");
    }
}
