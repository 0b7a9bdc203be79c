#pragma once
#include "Platform/Environment.h"

#include <string>
#include <vector>

namespace Fenmoor::Platform
{
    // The ISO 639 language of a locale name: language[_territory][.codeset]
    // [@modifier] gives language, lower-cased ("de_AT.UTF-8@euro" gives "de").
    // Empty for "C", "POSIX", an empty name, or a language part that is not
    // two or three letters.
    std::string GetLanguageCode(const std::string& locale);

    // The user's interface languages, most preferred first, without repeats:
    // each entry of the colon-separated LANGUAGE list, then LC_ALL,
    // LC_MESSAGES and LANG. Names without a language are skipped.
    std::vector<std::string> GetPreferredLanguages(const Environment& environment = SystemEnvironment);
}
