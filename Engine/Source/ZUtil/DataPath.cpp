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

    std::filesystem::path ResolveDataName(const std::filesystem::path& folder, const std::string& name)
    {
        const std::string reason = CheckDataName(name);
        if (!reason.empty())
        {
            // The name is shown with its control bytes escaped, so a log line
            // cannot be forged or cut short by the data.
            std::string shown;
            for (const char c : name.substr(0, 200))
            {
                const unsigned char u = static_cast<unsigned char>(c);
                if (u < 0x20 || u == 0x7f)
                {
                    static const char* hex = "0123456789abcdef";
                    shown += "\\x";
                    shown += hex[u >> 4];
                    shown += hex[u & 15];
                }
                else
                    shown += c;
            }
            Throw<InvalidDataException>("ZUtil/DataPath", __LINE__,
                                        "Refused data name \"" + shown + "\" under " + folder.u8string() + ": " + reason + ".");
        }
        return folder / std::filesystem::u8path(name);
    }
}
