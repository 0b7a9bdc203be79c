#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ZEngine
{
    // Which limit of TextLimits.h a text went beyond.
    enum class TextLimit
    {
        Characters,
        Lines,
    };

    // How warnings quote a text: as data is quoted (ZUtil::QuoteDataName),
    // its start only.
    std::string QuoteText(std::string_view text);

    // How warnings about a text name it: whose text it is (owner, as
    // warnings name records, e.g. "object 1002"; empty when the text has no
    // such owner), the start of the text and its size: "The text of object
    // 1002 ("Loading ...", 11 bytes)".
    std::string DescribeText(const std::string& owner, std::string_view text);

    // The one warning about a text that was cut: the text as DescribeText
    // names it, the limit and how much of it is shown. tag is the log tag.
    void WarnTextCut(const char* tag, const std::string& owner, std::string_view text, TextLimit limit,
                     std::size_t shown);
}
