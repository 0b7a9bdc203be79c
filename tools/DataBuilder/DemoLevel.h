#pragma once
#include "DataBuilder/LevelFileWriter.h"

#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // The demo's first level ("Levels/Demo.plevel"): main layout 10
    // (1280 x 720, batched drawing, main camera 900, the input helper) with
    // layers 100 "Back"
    // (z 0) and 101 "Front" (z 1); a backdrop of an inline group (green,
    // then grey 8 x 8) drawn as a floor strip of eight 64 x 32 tiles on Front
    // and one sky quad on Back; the floor as one collision chain; four crates
    // (class 100) and the camera (instance 900) on Front.
    LevelFileRecord DemoLevel();
    // The second level ("Levels/Demo2.plevel"): the same shape in a night's
    // colours (brown floor, dark blue sky), without crates, playing music
    // 900.
    LevelFileRecord DemoLevel2();
    // Writes both below mediaDir.
    void BuildDemoLevel(const std::filesystem::path& mediaDir);
}
