#pragma once
#include "DataBuilder/ProjectFileWriter.h"

#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // The demo project: the project entity (named "Fenmoor", start level
    // 500), two classes, "Crate" (id 100, a sprite) and "Character"
    // (DemoCharacterClass, a sprite), the level entries 500 ("Demo.plevel"),
    // 501 ("Demo2.plevel"), 502 ("Demo3.plevel") and 599 ("End.plevel"),
    // music 900 ("Demo.wav") and the sound effects of DemoSamples().
    ProjectRecord DemoProject();
    // Writes it as mediaDir/"project.pgame" and the music it names as
    // mediaDir/"Music/Demo.wav".
    void BuildDemoProject(const std::filesystem::path& mediaDir);
}
