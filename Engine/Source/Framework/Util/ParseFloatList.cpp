#include "Framework/Util/ParseFloatList.h"

#include "Framework/Entities/PropertySet.h"
#include "ZUtil/TryParse.h"

#include <cmath>

namespace App
{
    std::size_t ParseFloatList(const std::string& text, std::vector<float>& out)
    {
        std::size_t notFinite = 0;
        if (text.empty())
            return notFinite;
        std::size_t start = 0;
        for (;;)
        {
            const std::size_t comma = text.find(',', start);
            float value;
            if (ZUtil::TryParse(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), value))
            {
                if (std::isfinite(value))
                    out.push_back(value);
                else
                    ++notFinite;
            }
            if (comma == std::string::npos)
                return notFinite;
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
