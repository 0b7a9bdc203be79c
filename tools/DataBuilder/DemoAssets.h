#pragma once
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/DemoLook.h"

#include <string>
#include <utility>
#include <vector>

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
    //   "Anims/<name>"         each of DemoAnimationSets()
    //   "Samples/*.wav"        the sound effects of DemoSamples()
    void BuildDemoAssets(const std::filesystem::path& mediaDir);

    // The ids of the demo's animations: each set's first; the rest follow
    // it. Unique across the demo, since particle kinds find their
    // animation by id among the level's entities.
    namespace DemoAnimationId
    {
        constexpr uint64_t Hero = 1101;   // idle, run, jump, idlehold, runhold, grab, throw
        constexpr uint64_t Helper = 1111; // the same
        constexpr uint64_t Crate = 1201;  // idle, push
        constexpr uint64_t Coin = 1301;   // spin
        constexpr uint64_t Enemy = 1401;  // idle
        constexpr uint64_t Hat = 1501;    // idle
        constexpr uint64_t Lamp = 1601;   // glow
        constexpr uint64_t Door = 1701;   // open, shut
        constexpr uint64_t Sparkle = 1801; // twinkle
        constexpr uint64_t Burst = 1851;  // spark
        constexpr uint64_t Butterfly = 1901; // flutter
        // Per time of day (10 apart): the sky, the hills.
        constexpr uint64_t Sky = 2001;
        constexpr uint64_t Hills = 2101;
        constexpr uint64_t Button = 2201;      // up, down, disabled
        constexpr uint64_t Toggle = 2211;      // upOn, downOn, disabledOn, upOff, downOff, disabledOff, up, down, disabled
        constexpr uint64_t FocusCorner = 2231; // idle
        constexpr uint64_t PageDot = 2241;     // off, on
        constexpr uint64_t Backdrop = 2251;    // idle
    }

    // The demo's objects' animation sets by name, drawn in code: the user's
    // character "Hero" and the helper "Helper" (the seven animations a
    // player character chooses), "Crate", "Coin" (turning), "Enemy", "Hat",
    // "Lamp", "Door" (open and shut), the particles' "Sparkle" and "Burst",
    // "Butterfly", and for each time of day "Sky <time>" and "Hills <time>",
    // pictures the tiled strips repeat; the screens' "Button" and "Toggle"
    // plates (DemoButtonWidth x DemoButtonHeight; a toggle's plate is green
    // when on), the focus highlight's "FocusCorner", the page indicators'
    // "PageDot" and the screens' "Backdrop".
    std::vector<std::pair<std::string, AnimationSetRecord>> DemoAnimationSets();
    const char* DayTimeName(DayTime time);
}
