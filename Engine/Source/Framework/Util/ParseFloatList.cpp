/*
 * Splits comma-separated text into floats, counting entries that give no finite number and either
 * dropping or keeping them, and quotes those entries for warnings. QuoteNotFinite pairs values
 * with pieces by index, so the two lists must have been filled together.
 */
#include "Framework/Util/ParseFloatList.h"

#include "ZUtil/ShownText.h"
#include "ZUtil/TryParse.h"

#include <cmath>
#include <limits>

namespace App
{
    std::size_t ParseFloatList(const std::string& text, std::vector<float>& out, NotFinite notFinite,
                               std::vector<std::string>* pieces)
    {
        std::size_t notFiniteCount = 0;
        if (text.empty())
            return notFiniteCount;
        std::size_t start = 0;
        for (;;)
        {
            const std::size_t comma = text.find(',', start);
            // The last entry runs to the end of text, so "1,,2" gives three pieces with an empty
            // middle one, and a trailing comma gives an empty final piece.
            const std::string piece =
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            float value;
            // An unreadable piece becomes NaN, so it is counted and handled exactly like a
            // non-finite number.
            if (!ZUtil::TryParse(piece, value))
                value = std::numeric_limits<float>::quiet_NaN();
            if (!std::isfinite(value))
                ++notFiniteCount;
            if (std::isfinite(value) || notFinite == NotFinite::Keep)
            {
                out.push_back(value);
                if (pieces)
                    pieces->push_back(piece);
            }
            if (comma == std::string::npos)
                return notFiniteCount;
            start = comma + 1;
        }
    }

    std::string QuoteNotFinite(const std::vector<float>& values, const std::vector<std::string>& pieces)
    {
        // Enough to find them by; a list of thousands would drown the line.
        constexpr std::size_t Named = 5;
        std::string quoted;
        std::size_t count = 0;
        for (std::size_t i = 0; i < values.size() && i < pieces.size(); ++i)
        {
            if (std::isfinite(values[i]))
                continue;
            // Five entries are named; at the sixth non-finite entry the text is closed with ",
            // ..." and the remaining entries are not examined.
            if (++count > Named)
                return quoted + ", ...";
            quoted += (count == 1 ? "" : ", ") + ZUtil::QuoteDataName(pieces[i]);
        }
        return quoted;
    }
}
