#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

namespace ZUtil
{
    std::string CheckDataName(const std::string& name)
    {
        if (name.empty())
            return "the name is empty";
        if (name.find('\0') != std::string::npos)
            return "the name holds a NUL byte";
        if (name.find('\\') != std::string::npos)
            return "the name holds a backslash";
        if (name.front() == '/')
            return "the name is an absolute path";
        // Components between separators; ".." anywhere climbs out of the folder.
        std::size_t start = 0;
        while (start <= name.size())
        {
            const std::size_t end = std::min(name.find('/', start), name.size());
            if (name.compare(start, end - start, "..") == 0 && end - start == 2)
                return "the name climbs out of its folder (\"..\")";
            start = end + 1;
        }
        return std::string();
    }

    namespace
    {
        // The length of the UTF-8 sequence at text[at] (1 to 4 bytes), or 0
        // when the bytes there are no well-formed sequence (overlong forms,
        // surrogates and values beyond U+10FFFF included).
        std::size_t Utf8SequenceLength(const std::string& text, std::size_t at)
        {
            const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
            const unsigned char lead = byte(at);
            std::size_t length = 0;
            unsigned char low = 0x80, high = 0xbf;
            if (lead < 0x80)
                return 1;
            if (lead >= 0xc2 && lead <= 0xdf)
                length = 2;
            else if (lead >= 0xe0 && lead <= 0xef)
            {
                length = 3;
                low = lead == 0xe0 ? 0xa0 : 0x80;
                high = lead == 0xed ? 0x9f : 0xbf;
            }
            else if (lead >= 0xf0 && lead <= 0xf4)
            {
                length = 4;
                low = lead == 0xf0 ? 0x90 : 0x80;
                high = lead == 0xf4 ? 0x8f : 0xbf;
            }
            else
                return 0;
            if (at + length > text.size())
                return 0;
            for (std::size_t i = 1; i < length; ++i)
            {
                const unsigned char next = byte(at + i);
                if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xbf))
                    return 0;
            }
            return length;
        }
    }

    std::string ShowDataName(const std::string& name)
    {
        static const char* hex = "0123456789abcdef";
        std::string shown;
        std::size_t at = 0;
        while (at < name.size() && at < MaxShownDataName)
        {
            const unsigned char u = static_cast<unsigned char>(name[at]);
            const std::size_t length = Utf8SequenceLength(name, at);
            if (length == 0 || u < 0x20 || u == 0x7f)
            {
                shown += "\\x";
                shown += hex[u >> 4];
                shown += hex[u & 15];
                ++at;
                continue;
            }
            // A character that would cross the limit is left out whole.
            if (at + length > MaxShownDataName)
                break;
            shown.append(name, at, length);
            at += length;
        }
        if (at < name.size())
            shown += "...";
        return shown;
    }

    std::filesystem::path ResolveDataName(const std::filesystem::path& folder, const std::string& name)
    {
        const std::string reason = CheckDataName(name);
        if (!reason.empty())
        {
            Throw<InvalidDataException>("ZUtil/DataPath", __LINE__,
                                        "Refused data name \"" + ShowDataName(name) + "\" under " + folder.u8string() +
                                            ": " + reason + ".");
        }
        return folder / std::filesystem::u8path(name);
    }
}
