#pragma once
#include "DataBuilder/ProjectFileWriter.h"

#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // The demo project: the project entity (named "Fenmoor", start level
    // 500), one class, "Crate" (id 100, a sprite), the level entries 500
    // ("Demo.plevel"), 501 ("Demo2.plevel") and 599 ("End.plevel"), music 900
    // ("Demo.wav") and the sound effects of DemoSamples().
    ProjectRecord DemoProject();
    // Writes it as mediaDir/"project.pgame" and the music it names as
    // mediaDir/"Music/Demo.wav".
    void BuildDemoProject(const std::filesystem::path& mediaDir);
}
