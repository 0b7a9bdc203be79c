#pragma once
#include "DataBuilder/LevelFileWriter.h"

#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // The demo level: main layout 10 (1280 x 720, batched drawing) with
    // layers 100 "Back" (z 0) and 101 "Front" (z 1); a backdrop of an inline
    // group (green, then grey 8 x 8) drawn as a floor strip of eight 64 x 32
    // tiles on Front and one sky quad on Back; the floor as one collision
    // chain; four crates (class 100) on Front.
    LevelFileRecord DemoLevel();
    // Writes "Levels/Demo.plevel" below mediaDir.
    void BuildDemoLevel(const std::filesystem::path& mediaDir);
}
