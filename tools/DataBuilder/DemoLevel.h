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
    // (class 100) and the camera (instance 900) on Front. The player
    // character (instance DemoHeroId, a 32 x 32 sprite with the animation set
    // "Hero", "Player" and "PlayerUserInput") stands on the floor at
    // DemoHeroStartX, left of a step and, further right, a low wall; the
    // floor's chain runs over both and up the floor's two ends.
    LevelFileRecord DemoLevel();

    struct DemoBlock
    {
        float left, right, top; // each stands on the floor (y 32)
    };
    constexpr DemoBlock DemoStep{200.0f, 300.0f, 56.0f};
    constexpr DemoBlock DemoWall{350.0f, 366.0f, 80.0f};
    constexpr uint64_t DemoHeroId = 800;
    constexpr float DemoHeroStartX = 80.0f;
    // The second level ("Levels/Demo2.plevel"): the same shape in a night's
    // colours (brown floor, dark blue sky), without crates, playing music
    // 900.
    LevelFileRecord DemoLevel2();
    // Writes both below mediaDir; throws when the first breaks the player
    // rules (CheckPlayerRules).
    void BuildDemoLevel(const std::filesystem::path& mediaDir);
}
