#pragma once
#include <cstddef>
#include <string>

namespace ZUtil
{
    // Text that data gives (a name of a class, level entry, font, file, a
    // property's value...) as log lines and messages show it. Data comes from
    // files anybody can edit: shown raw, a name could forge or cut short a
    // log line with control bytes, put bytes that are not UTF-8 into a log
    // that is UTF-8, or make one line of a hundred kilobytes.
    //
    // Control bytes, DEL and every byte of an ill-formed UTF-8 sequence (as
    // DecodeUtf8Char reads it) become \xNN; well-formed characters are kept
    // whole. At most the first MaxShownDataName bytes of the text are shown,
    // never part of a character, followed by "..." when there was more.
    constexpr std::size_t MaxShownDataName = 200;
    std::string ShowDataName(const std::string& text);

    // The same in double quotes, as warnings quote data: a double quote or
    // backslash inside is escaped too, so the quotes always end where the
    // data does.
    std::string QuoteDataName(const std::string& text);
}
