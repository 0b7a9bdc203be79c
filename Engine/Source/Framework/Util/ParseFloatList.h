#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace App
{
    // What a list does with an entry that gives no finite number: one that
    // reads as a number that is not finite ("nan", "inf"), or one that does
    // not read at all ("x", "1e39", which is beyond any float, or nothing
    // between two commas). Skip leaves it out, as a single property's does
    // not read: the positions and sizes lists give would spread it to
    // everything measured from them. Keep puts a number that is not finite
    // where it stands (NaN for an entry that does not read), for callers
    // whose lists pair up by index (vertex lists) or whose entries are
    // numbered by place (pages): leaving one out would move every later
    // entry.
    enum class NotFinite
    {
        Skip,
        Keep
    };

    // Appends a float for every comma-separated entry of text (the engine's
    // number conversion), entries that give no finite number as notFinite
    // says; an empty text has no entries. When pieces is given, the text of
    // each appended entry as written is appended to it, for messages to
    // name. Returns how many entries gave no finite number.
    std::size_t ParseFloatList(const std::string& text, std::vector<float>& out,
                               NotFinite notFinite = NotFinite::Skip, std::vector<std::string>* pieces = nullptr);

    // The entries among pieces whose values are not finite, quoted as
    // warnings quote data and separated by ", ": the first few, then "..."
    // when there are more.
    std::string QuoteNotFinite(const std::vector<float>& values, const std::vector<std::string>& pieces);
}
