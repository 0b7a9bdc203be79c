/*
 * Turns platform tag names into 64-bit masks. A fixed table maps each known name to a bit index,
 * and FromTagName sets that one bit. The list constructor ORs together the bits of each
 * comma-separated token. Read takes a whole mask from eight bytes.
 */
#include "Framework/Entities/PlatformFlags.h"

#include "ZUtil/BinaryReader.h"

#include <unordered_map>

namespace App
{
    namespace
    {
        // The tag table: one bit per name; two spellings share bit 48.
        const std::unordered_map<std::string, int>& TagBits()
        {
            // Built once, on the first call. Unlisted indices such as 3 to 7 have no name.
            static const std::unordered_map<std::string, int> table = {
                {"desktop", 0},     {"mobile", 1},      {"console", 2},     {"phone", 8},        {"tablet", 9},
                {"lofi", 10},       {"touch", 16},      {"keyboard", 17},   {"controller", 18},  {"windows", 24},
                {"osx", 25},        {"linux", 26},      {"ios", 27},        {"android", 28},     {"tvos", 29},
                {"noupsell", 33},   {"noscores", 34},   {"norate", 35},     {"nosocial", 36},    {"nolinks", 37},
                {"noads", 38},      {"humble", 40},     {"appledemo", 41},  {"min", 42},         {"lite", 43},
                {"amazon", 44},     {"free", 45},       {"googleplus", 48}, {"googleplay", 48},  {"steamworks", 49},
            };
            return table;
        }
    }

    PlatformFlags::PlatformFlags(const std::string& tagList)
    {
        std::size_t start = 0;
        for (;;)
        {
            // For "mobile,touch", the tokens set bits 1 and 16, giving 2 + 65536 = 65538. In
            // "a,,b", or with a trailing comma, the empty token adds nothing.
            const std::size_t comma = tagList.find(',', start);
            *this |= FromTagName(tagList.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }

    PlatformFlags PlatformFlags::FromTagName(const std::string& name)
    {
        const auto& table = TagBits();
        const auto found = table.find(name);
        // The shift is done on a 64-bit one so that high indices stay in range; "steamworks" (49)
        // lands in bit 17 of the high word.
        return found == table.end() ? PlatformFlags() : FromValue(uint64_t(1) << found->second);
    }

    void PlatformFlags::Read(ZUtil::BinaryReader& reader) { *this = FromValue(reader.ReadUInt64()); }
}
