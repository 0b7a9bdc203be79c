/*
 * Produces UTF-8 strings from paths whose native form is taken to be narrow UTF-8; wide text is
 * converted by ToUtf8 first.
 */
#include "ZUtil/PathHelpers.h"

#include "ZUtil/Utf8.h"

#include <system_error>

namespace ZUtil
{
    std::string FileNameToUtf8(const std::filesystem::path& path)
    {
        return path.filename().native();
    }

    std::string ToShortPathUtf8(const std::wstring& path)
    {
        return ToShortPathUtf8(std::filesystem::path(ToUtf8(path)));
    }

    std::string ToShortPathUtf8(const std::filesystem::path& path)
    {
        std::error_code error;
        // The error_code overload of exists reports failure as false instead of throwing.
        if (path.empty() || !std::filesystem::exists(path, error))
            return std::string();
        return path.native();
    }
}
