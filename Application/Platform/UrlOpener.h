#pragma once
#include <string>

namespace Fenmoor::Platform
{
    // True for the links the platform opens: http://, https:// and mailto:
    // (scheme in any case) followed by at least one character, with no
    // control characters or white space anywhere. Callers offer their next
    // candidate link when it answers false.
    bool CanOpenUrl(const std::string& url);

    // Hands the link to the desktop's opener (xdg-open), started directly with
    // the link as its one argument (no shell ever sees it) and reaped in the
    // background. A link CanOpenUrl refuses is not opened. False, with a
    // logged warning, when the link is refused or the opener cannot be
    // started; the opener's own failure is logged when it exits.
    bool OpenUrl(const std::string& url);

    // The program OpenUrl starts, looked up on PATH.
    inline constexpr const char* UrlOpenerProgram = "xdg-open";
}
