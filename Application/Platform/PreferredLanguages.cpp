/*
 * Turns locale names into lower-case ISO 639 language codes and gathers them in order of
 * preference without repeats. The order is each entry of LANGUAGE, then LC_ALL, LC_MESSAGES and
 * LANG, all read through the given environment function.
 */
#include "Platform/PreferredLanguages.h"

#include <algorithm>
#include <sstream>

namespace Fenmoor::Platform
{
    namespace
    {
        bool IsAsciiLetter(char c)
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }

        void AddOnce(std::vector<std::string>& languages, const std::string& code)
        {
            // The first occurrence keeps its place, so a language named again further down the
            // list never moves behind a less preferred one.
            if (!code.empty() && std::find(languages.begin(), languages.end(), code) == languages.end())
                languages.push_back(code);
        }
    }

    std::string GetLanguageCode(const std::string& locale)
    {
        // "-" as well as "_": some systems write the territory the BCP 47 way.
        std::string language = locale.substr(0, locale.find_first_of("_-.@"));
        // The language part is everything before the first of _ - . or @, so "en_US.UTF-8" gives
        // "en". "C" has one letter and "POSIX" five, and both fail the length test.
        if (language.size() < 2 || language.size() > 3 || !std::all_of(language.begin(), language.end(), IsAsciiLetter))
            return {};  // "C" and "POSIX" end here too
        // The check above leaves only ASCII letters, so shifting A to Z by hand is all the
        // lowering that is needed.
        for (char& c : language)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return language;
    }

    std::vector<std::string> GetPreferredLanguages(const Environment& environment)
    {
        std::vector<std::string> languages;
        std::istringstream list(environment("LANGUAGE"));
        std::string entry;
        // An empty LANGUAGE yields no entries. Empty or unusable entries give an empty code, which
        // AddOnce drops, so "de:C:de_AT" gives just "de".
        while (std::getline(list, entry, ':'))
            AddOnce(languages, GetLanguageCode(entry));
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            AddOnce(languages, GetLanguageCode(environment(name)));
        return languages;
    }
}
