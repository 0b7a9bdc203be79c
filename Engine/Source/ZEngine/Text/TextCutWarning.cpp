/*
 * Builds the text of log warnings about texts that were cut to the limits of TextLimits.h:
 * QuoteText bounds what is quoted, DescribeText names the text with it, and WarnTextCut writes the
 * one warning from that name.
 */
#include "ZEngine/Text/TextCutWarning.h"

#include "ZEngine/Text/TextLimits.h"
#include "ZLog/Log.h"
#include "ZUtil/ShownText.h"

namespace ZEngine
{
    std::string QuoteText(std::string_view text)
    {
        // Only the start is ever shown; a text may be a megabyte.
        return ZUtil::QuoteDataName(std::string(text.substr(0, 2 * ZUtil::MaxShownDataName)));
    }

    std::string DescribeText(const std::string& owner, std::string_view text)
    {
        // The size is of the whole text, not of the quoted start; with an empty owner and a 7-byte
        // text the result reads "A text (<quoted>, 7 bytes)".
        return (owner.empty() ? std::string("A text") : "The text of " + owner) + " (" + QuoteText(text) + ", " +
               std::to_string(text.size()) + " bytes)";
    }

    void WarnTextCut(const char* tag, const std::string& owner, std::string_view text, TextLimit limit,
                     std::size_t shown)
    {
        const std::string subject = DescribeText(owner, text);
        // The limit chooses both the maximum stated and the unit: Lines with shown 1000 reads "has
        // more than 1000 lines; only its first 1000 lines are shown".
        const bool lines = limit == TextLimit::Lines;
        const std::string unit = lines ? " lines" : " characters";
        ZLog::Log::GetInstance()->Write(
            ZLog::LOG_WARNING, tag,
            subject + " has more than " + std::to_string(lines ? MaxTextLines : MaxTextCharacters) + unit +
                "; only its first " + std::to_string(shown) + unit + " are shown (a text shows at most " +
                std::to_string(MaxTextLines) + " lines and " + std::to_string(MaxTextCharacters) + " characters)");
    }
}
