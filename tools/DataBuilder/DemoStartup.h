#pragma once
#include "DataBuilder/DemoCanvas.h"
#include "DataBuilder/DemoUi.h"
#include "DataBuilder/LevelFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // The level the game starts in (the project's "startLevel",
    // "Startup.plevel"), and to which a level's Escape returns: the game's
    // name in the title font over the screens' backdrop, with a word that
    // it is loading, while its layout's SimpleStartupBehaviour preloads
    // what the menu's entry lists (the menu's texture group, the player
    // character's class and the title font "TITLE" 48) and then switches
    // to the menu level (DemoMenuLevelId).
    constexpr uint64_t DemoStartupLevelId = 490;
    LevelFileRecord DemoStartupLevel();

    // The start-up level with its Loading text given: words no language
    // changes, in face (the demo's font when empty) at size. Tests write
    // the screen this way to see what a text of their own costs the game.
    struct DemoStartupLoading
    {
        std::string words;
        int size = 16;
        std::string face;
    };
    LevelFileRecord DemoStartupLevel(const DemoStartupLoading& loading);

    constexpr uint64_t DemoStartupNameId = 1000;
    constexpr uint64_t DemoStartupLoadingId = 1002;
    constexpr Rgba8 DemoStartupNameColour{240, 228, 196, 255};
    // The font the game's name is drawn in, here and on the menu: a face
    // and size the string library gives ("TITLE", "TITLE_48").
    constexpr const char* DemoTitleFont = "TITLE";
    constexpr int DemoTitleFontSize = 48;

    // The start-up level's texts.
    std::vector<DemoString> DemoStartupStrings();
}
