#pragma once
// Data names are shown in messages as ShownText says; the callers of the
// resolver quote them with it.
#include "ZUtil/ShownText.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace ZUtil
{
    // Turns a name that data gives (a level, texture group, animation set,
    // shader, sample, music file...) into a path under one Media sub-folder.
    // Data comes from files anybody can edit, so this is the one place where
    // a data name becomes a path: every reader goes through it.
    //
    // The name is joined under folder (e.g. <resources>/Media/Anims) with "/"
    // as its separator. Refused, with InvalidDataException (logged at level 3
    // like every thrown data error) naming the name and the reason: an empty
    // name, a rooted name ("/x"), a ".." component, a backslash and a NUL byte.
    // Nothing here touches the file system.
    std::filesystem::path ResolveDataName(const std::filesystem::path& folder, const std::string& name);

    // The reason a name would be refused, or an empty string when it is fine.
    std::string CheckDataName(const std::string& name);
}
