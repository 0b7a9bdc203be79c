#pragma once
#include "DataBuilder/DemoUi.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <cstdint>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // The project's string tables: the index class DemoStringIndexClass
    // (the project's "localizationIndex") maps "en" and "default" to the
    // English table DemoEnglishClass and "de" to the German one
    // DemoGermanClass, so that a language without a table of its own reads
    // English.
    constexpr uint64_t DemoStringIndexClass = 330;
    constexpr uint64_t DemoEnglishClass = 331;
    constexpr uint64_t DemoGermanClass = 332;

    // The texts the engine's own buttons ask the library for (resolutions,
    // window modes, on and off) and the fonts' faces and sizes by language.
    std::vector<DemoString> DemoEngineStrings();

    // Every text of the demo: each screen's list.
    std::vector<DemoString> DemoStrings();

    // Adds the three tables of DemoStrings() to the project and names the
    // index. Throws when a key is not upper case (the library holds keys
    // upper case and looks them up exactly, so such a key is never found)
    // or two lists give one key different words.
    void AddDemoStrings(ProjectRecord& project);
}
