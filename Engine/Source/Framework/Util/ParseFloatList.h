#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace App
{
    class PropertySet;

    // What a list does with a piece that reads as a number that is not
    // finite ("nan", "inf"). Skip leaves it out, as a single property's
    // does not read: the positions and sizes lists give would spread it to
    // everything measured from them. Keep appends it where it stands, for
    // callers whose lists pair up by index (vertex lists) or whose entries
    // are numbered by place (pages): leaving one out would move every later
    // entry.
    enum class NotFinite
    {
        Skip,
        Keep
    };

    // Appends every comma-separated piece of text that reads as a float
    // (the engine's number conversion); pieces that do not are skipped, and
    // an empty text appends nothing. Returns how many pieces read as numbers
    // that are not finite.
    std::size_t ParseFloatList(const std::string& text, std::vector<float>& out,
                               NotFinite notFinite = NotFinite::Skip);

    // The list the key of properties holds (nothing when missing), by
    // ParseFloatList with Skip; pieces skipped for not being finite are
    // logged once per set and key, naming the set's owner, as a single
    // number is.
    void ReadFloatList(const PropertySet& properties, const std::string& key, std::vector<float>& out);
}
