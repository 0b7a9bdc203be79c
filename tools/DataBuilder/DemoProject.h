#pragma once
#include "DataBuilder/ProjectFileWriter.h"

#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // The demo project: the project entity (named "Fenmoor", starting on
    // the start-up level DemoStartupLevelId, its strings under
    // "localizationIndex"), the classes of crates, characters (the look
    // "Hero"), effects, the lamp, the focus corner and the string tables;
    // the level entries of the start-up level ("Startup.plevel"), the menu
    // ("Menu.plevel", asking for its texture group, the character class and
    // the title font to be preloaded), 500 ("Demo.plevel"), 501
    // ("Demo2.plevel"), 502 ("Demo3.plevel"), 503 ("Demo4.plevel") and 599
    // ("End.plevel"); music 900 ("Demo.wav") and the sound effects of
    // DemoSamples().
    ProjectRecord DemoProject();
    // Writes it as mediaDir/"project.pgame" and the music it names as
    // mediaDir/"Music/Demo.wav".
    void BuildDemoProject(const std::filesystem::path& mediaDir);
}
