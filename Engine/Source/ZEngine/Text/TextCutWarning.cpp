#include "ZEngine/Text/TextCutWarning.h"

#include "ZEngine/Text/TextLimits.h"
#include "ZLog/Log.h"

namespace ZEngine
{
    std::string QuoteText(std::string_view text)
    {
        constexpr std::size_t MaxShown = 60;
        std::string shown;
        for (char c : text.substr(0, MaxShown))
            shown += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) ? '?' : c;
        return "\"" + shown + (text.size() > MaxShown ? "...\"" : "\"");
    }

    void WarnTextCut(const char* tag, const std::string& owner, std::string_view text, TextLimit limit,
                     std::size_t shown)
    {
        const std::string subject = (owner.empty() ? std::string("A text") : "The text of " + owner) + " (" +
                                    QuoteText(text) + ", " + std::to_string(text.size()) + " bytes)";
        const bool lines = limit == TextLimit::Lines;
        const std::string unit = lines ? " lines" : " characters";
        ZLog::Log::GetInstance()->Write(
            ZLog::LOG_WARNING, tag,
            subject + " has more than " + std::to_string(lines ? MaxTextLines : MaxTextCharacters) + unit +
                "; only its first " + std::to_string(shown) + unit + " are shown (a text shows at most " +
                std::to_string(MaxTextLines) + " lines and " + std::to_string(MaxTextCharacters) + " characters)");
    }
}
