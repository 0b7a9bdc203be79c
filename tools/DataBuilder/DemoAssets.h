#pragma once
#include "DataBuilder/AnimationSetWriter.h"

#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // Writes the demo texture group and animation set below mediaDir:
    //   "Texture Groups/Demo"  two 8×8 RGBA textures: opaque red, then
    //                          half-transparent blue (0, 0, 255, 128)
    //   "Anims/Demo"           the shared group "Demo" and three animations:
    //                          "idle" (id 1001): one frame of texture 0, whole
    //                          box, at 10 ticks per second;
    //                          "walk" (id 1002): four frames of 2 ticks each
    //                          alternating textures 0 and 1, the second and
    //                          fourth covering the lower half of the box;
    //                          "blink" (id 1003): a frame without texture
    //                          (-1), then texture 1 for 5 ticks
    //   "Anims/Hero"           the player character's HeroAnimations()
    //   "Samples/*.wav"        the sound effects of DemoSamples()
    void BuildDemoAssets(const std::filesystem::path& mediaDir);

    // The player character's animations over an inline group of three
    // solid colours: "idle", "run" (two frames) and "jump".
    AnimationSetRecord HeroAnimations();
}
