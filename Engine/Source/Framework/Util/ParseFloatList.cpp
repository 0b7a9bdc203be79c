#include "Framework/Util/ParseFloatList.h"

#include "ZUtil/TryParse.h"

namespace App
{
    void ParseFloatList(const std::string& text, std::vector<float>& out)
    {
        if (text.empty())
            return;
        std::size_t start = 0;
        for (;;)
        {
            const std::size_t comma = text.find(',', start);
            float value;
            if (ZUtil::TryParse(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), value))
                out.push_back(value);
            if (comma == std::string::npos)
                return;
            start = comma + 1;
        }
    }
}
