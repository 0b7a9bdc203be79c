#pragma once
#include <cstddef>
#include <string>

namespace ZUtil
{
    // Text that data gives (a name of a class, level entry, font, file, a
    // property's value...) as log lines and messages show it. Data comes from
    // files anybody can edit: shown raw, a name could forge or cut short a
    // log line with control bytes, reorder what a terminal shows of it with
    // bidirectional controls, put bytes that are not UTF-8 into a log that is
    // UTF-8, or make one line of a hundred kilobytes.
    //
    // Control bytes, DEL and every byte of an ill-formed UTF-8 sequence (as
    // DecodeUtf8Char reads it) become \xNN. The control characters that
    // UTF-8 writes in more than one byte (C1 controls U+0080 to U+009F, the
    // line and paragraph separators U+2028 and U+2029, and the bidirectional
    // controls U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069)
    // become \u{NNNN}, four or more lower-case hex digits: a whole character,
    // not its bytes. Other well-formed characters are kept whole.
    //
    // The cut comes after escaping: what is shown is at most
    // MaxShownDataName bytes, never part of a character or of an escape,
    // followed by "..." when there was more. An escape may make a byte four
    // times as long, so a cut before escaping would not bound the line.
    constexpr std::size_t MaxShownDataName = 200;
    std::string ShowDataName(const std::string& text);

    // The same in double quotes, as warnings quote data: a double quote or
    // backslash inside is escaped too, so the quotes always end where the
    // data does.
    std::string QuoteDataName(const std::string& text);

    // A message of a reader or library (an exception's what(), which for a
    // located failure holds a line feed) as a warning embeds it: line breaks
    // become one blank each run, so that one warning is one log line; the
    // rest is shown as data is, cut at MaxShownMessage bytes.
    constexpr std::size_t MaxShownMessage = 600;
    std::string ShowMessageInLine(const std::string& message);
}
