#pragma once
#include "DataBuilder/DemoCanvas.h"
#include "DataBuilder/DemoUi.h"
#include "DataBuilder/LevelFileWriter.h"

#include <cstdint>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // The title screen the first level opens under: the level's screen
    // manager (on its main layout) shows the layout DemoTitleLayoutId first.
    // It pauses the level and its physics, clears the focus and pops at a
    // click or tap anywhere; its layer fades in and slides down into place.
    // With it shows the standalone overlay DemoPressToStartLayoutId, which
    // says what to press. Each has its own camera, so they stay put while
    // the level's view follows the character; the level's Escape reloads
    // the first level, which brings the title back.
    void AddDemoTitle(LevelFileRecord& level);

    // The title's texts (keys upper case), for the project's string tables.
    std::vector<DemoString> DemoTitleStrings();

    constexpr uint64_t DemoTitleLayoutId = 20;
    constexpr uint64_t DemoTitleLayerId = 21;
    constexpr uint64_t DemoPressToStartLayoutId = 30;
    constexpr uint64_t DemoPressToStartLayerId = 31;
    constexpr uint64_t DemoTitleTextId = 2000;
    constexpr const char* DemoTitleText = "Fenmoor";
    constexpr uint64_t DemoPressToStartTextId = 2010;
    constexpr const char* DemoPressToStartText = "Click anywhere to start";
    constexpr Rgba8 DemoTitleColour{40, 40, 60, 255};
    constexpr Rgba8 DemoPressToStartColour{150, 40, 30, 255};
}
