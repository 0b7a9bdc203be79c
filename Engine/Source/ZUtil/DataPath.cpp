/*
 * Checks a name taken from data for forms that would misread or leave a Media sub-folder, and
 * joins an accepted name under that folder, throwing InvalidDataException with the reason
 * otherwise.
 */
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
        // front() is only reached once the empty name has been refused above.
        if (name.front() == '/')
            return "the name is an absolute path";
        // Components between separators; ".." anywhere climbs out of the folder.
        std::size_t start = 0;
        // The bound is inclusive, so the empty component after a trailing '/' is visited too; at
        // start == size, find gives npos, end is size and the loop then stops. For "a/..": "a"
        // spans 0..1, then ".." spans 2..4 and is refused.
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
            Throw<InvalidDataException>("ZUtil/DataPath", __LINE__,
                                        "Refused data name " + QuoteDataName(name) + " under " + folder.u8string() +
                                            ": " + reason + ".");
        }
        // u8path takes the name's bytes as UTF-8 rather than through the locale.
        return folder / std::filesystem::u8path(name);
    }
}
