#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace App
{
    class PropertySet;

    // Appends every comma-separated piece of text that reads as a finite
    // float (the engine's number conversion); pieces that do not are
    // skipped, and an empty text appends nothing. A piece that reads as a
    // number that is not finite ("nan", "inf") is skipped as a single
    // property's does not read: the positions and sizes lists give would
    // spread it to everything measured from them. Returns how many pieces
    // were skipped for that.
    std::size_t ParseFloatList(const std::string& text, std::vector<float>& out);

    // The list the key of properties holds (nothing when missing), by
    // ParseFloatList; pieces skipped for not being finite are logged once
    // per set and key, naming the set's owner, as a single number is.
    void ReadFloatList(const PropertySet& properties, const std::string& key, std::vector<float>& out);
}
