/*
 * Collects every text of the demo and turns them into the project's localization classes.
 * DemoEngineStrings holds the keys the engine itself asks for, DemoStrings appends each screen's
 * list after them, and AddDemoStrings checks every key, keeps the first of agreeing repeats, fills
 * the English and German tables in that order and points the project's localizationIndex at the
 * index class.
 */
#include "DataBuilder/DemoStrings.h"

#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoMenu.h"
#include "DataBuilder/DemoMenuExtras.h"
#include "DataBuilder/DemoStartup.h"
#include "DataBuilder/DemoTitle.h"

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace Fenmoor::DataBuilder
{
    std::vector<DemoString> DemoEngineStrings()
    {
        // Values with %1%, %2% and %3% are filled by position; TITLE_48 gives the title font's
        // size per language, 48 in English and 44 in German.
        return {
            {"LANG_CODE", "en", "de"},
            // The title's face and size (a font named "TITLE" of size 48).
            {"TITLE", "VeraBd", "VeraBd"},
            {"TITLE_48", "48", "44"},
            // Positional arguments: width, height.
            {"WINDOW_RESOLUTION", "%1% x %2%", "%1% x %2%"},
            {"WINDOW_RESOLUTION_NATIVE", "%1% x %2% (desktop)", "%1% x %2% (Desktop)"},
            {"WINDOW_MODE_FULLSCREEN", "Full screen", "Vollbild"},
            {"WINDOW_MODE_WINDOWED", "Window", "Fenster"},
            {"WINDOW_MODE_WINDOWED_NO_BORDER", "Window without border", "Fenster ohne Rand"},
            {"WINDOW_AA_MODE", "Smooth edges", "Kantengl\xC3\xA4ttung"},
            {"WINDOW_VSYNC_MODE", "Vertical sync", "Vertikale Synchronisation"},
            {"ON", "on", "an"},
            {"OFF", "off", "aus"},
            // Label, value, then the value's colour, which goes before it.
            {"PC_TOGGLE_OPTION", "%1%: %3%%2%", "%1%: %3%%2%"},
        };
    }

    std::vector<DemoString> DemoStrings()
    {
        // Engine strings come first, then the title, start-up, menu, extras and end texts; a key
        // that repeats keeps the place of its first appearance.
        std::vector<DemoString> strings = DemoEngineStrings();
        // One line for each screen's list.
        for (const std::vector<DemoString>& list :
             {DemoTitleStrings(), DemoStartupStrings(), DemoMenuStrings(), DemoMenuExtrasStrings(),
              std::vector<DemoString>{DemoClosingString, DemoPlayAgainString, DemoEndMenuString}})
            strings.insert(strings.end(), list.begin(), list.end());
        return strings;
    }

    void AddDemoStrings(ProjectRecord& project)
    {
        // Points into strings, which lives unchanged to the end of the function, so the pointers
        // stay valid throughout the loop.
        std::map<std::string, const DemoString*> byKey;
        const std::vector<DemoString> strings = DemoStrings();
        ObjectRecord english, german;
        english.id = DemoEnglishClass;
        german.id = DemoGermanClass;
        // Every property of a table is a text: the tables carry no name.
        for (const DemoString& text : strings)
        {
            // Only ASCII a to z counts as lower case: digits and underscores pass, as in TITLE_48.
            const std::string key = text.key;
            for (const char c : key)
                if (c >= 'a' && c <= 'z')
                    throw std::runtime_error("the demo's string key \"" + key + "\" is not upper case");
            const auto [at, added] = byKey.emplace(key, &text);
            if (!added)
            {
                // A repeat with the same English and German words is skipped; only one key with
                // two different texts throws.
                if (std::strcmp(at->second->en, text.en) != 0 || std::strcmp(at->second->de, text.de) != 0)
                    throw std::runtime_error("the demo's string key \"" + key + "\" has two different texts");
                continue;
            }
            english.properties.push_back({key, text.en});
            german.properties.push_back({key, text.de});
        }
        ObjectRecord index;
        index.id = DemoStringIndexClass;
        index.properties = {{"name", "Strings"},
                            {"en", std::to_string(DemoEnglishClass)},
                            {"default", std::to_string(DemoEnglishClass)},
                            {"de", std::to_string(DemoGermanClass)}};
        project.classes.push_back(index);
        project.classes.push_back(english);
        project.classes.push_back(german);
        // Appended after the name and startLevel that DemoProject set before calling this.
        project.properties.push_back({"localizationIndex", std::to_string(DemoStringIndexClass)});
    }
}
