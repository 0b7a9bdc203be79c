#pragma once
#include "DataBuilder/ProjectFileWriter.h"

#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // The demo project: the project entity (named "Fenmoor") and one class,
    // "Crate" (id 100, a sprite). No start level yet, so the game starts on
    // an empty screen.
    ProjectRecord DemoProject();
    // Writes it as mediaDir/"project.pgame".
    void BuildDemoProject(const std::filesystem::path& mediaDir);
}
