#pragma once
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/DemoCanvas.h"
#include "DataBuilder/DemoUi.h"
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // The menu level ("Menu.plevel"), reached from the start-up level. Its
    // main layout (DemoMenuMainLayoutId: the InputHelper, whose focus
    // highlight shows, and the screen manager) opens on the main screen;
    // its backdrop, a picture of the fen at dusk, is drawn from the menu's
    // own texture group "Menu" (DemoMenuTextureGroup), which the start-up
    // level preloads. Every screen has its own camera centred on the origin
    // and keeps within 400 x 300 units around it. Arrows move the focus,
    // Return presses, Escape is Back.
    // - Main (DemoMenuMainScreenId): the game's name; Play (level 1), Levels,
    //   Options, About (opens the link the string library gives under
    //   "ABOUT_URL") and Exit; and its extras (AddDemoMenuExtras): the
    //   credits panel at the left edge and the corner buttons.
    // - Levels (DemoMenuLevelsScreenId, pushed): a button for each of the
    //   levels 1 to 4 in a scrolling window; Back.
    // - Options: four tab screens under one tab bar (a standalone screen
    //   DemoMenuTabBarId with the tabs and Back); Options swaps the main
    //   screen for the Sound tab, Back builds the menu again (the tabs on
    //   Sound once more).
    //   Sound (DemoMenuSoundScreenId): sound and music toggles.
    //   Graphics (DemoMenuGraphicsScreenId): resolution, window mode,
    //   smooth edges, vertical sync (left and right change a focused one),
    //   Apply.
    //   Language (DemoMenuLanguageScreenId): English, Deutsch.
    //   Controls (DemoMenuControlsScreenId): the eight actions, two key
    //   slots each; pressing a slot shows DemoMenuPressKeyScreenId until a
    //   key is pressed (Escape keeps the old one; Delete clears a focused
    //   slot).
    constexpr uint64_t DemoMenuLevelId = 491;
    LevelFileRecord DemoMenuLevel();

    // Where others add to the menu: its main layout, the main screen's
    // layout and layer, and ids from DemoMenuFreeIds on that nothing of the
    // menu uses (the main screen's extras take
    // {DemoMenuMainScreenId, DemoMenuMainLayerId, DemoMenuFreeIds}, their
    // texts one more list in DemoStrings()).
    constexpr uint64_t DemoMenuMainLayoutId = 10;
    constexpr uint64_t DemoMenuMainScreenId = 20;
    constexpr uint64_t DemoMenuMainLayerId = 21;
    constexpr uint64_t DemoMenuFreeIds = 20000;

    constexpr uint64_t DemoMenuPlayId = 2100;
    constexpr uint64_t DemoMenuLevelsId = 2110;
    constexpr uint64_t DemoMenuOptionsId = 2120;
    constexpr uint64_t DemoMenuAboutId = 2130;
    constexpr uint64_t DemoMenuExitId = 2140;
    constexpr uint64_t DemoMenuTitleId = 2000;

    constexpr uint64_t DemoMenuLevelsScreenId = 30;
    constexpr uint64_t DemoMenuLevelsListLayerId = 32;
    constexpr uint64_t DemoMenuLevelButtonIds[4] = {3100, 3110, 3120, 3130};
    constexpr uint64_t DemoMenuLevelsBackId = 3180;

    constexpr uint64_t DemoMenuTabBarId = 40;
    constexpr uint64_t DemoMenuSoundTabId = 4100;
    constexpr uint64_t DemoMenuGraphicsTabId = 4110;
    constexpr uint64_t DemoMenuLanguageTabId = 4120;
    constexpr uint64_t DemoMenuControlsTabId = 4130;
    constexpr uint64_t DemoMenuOptionsBackId = 4180;

    constexpr uint64_t DemoMenuSoundScreenId = 50;
    constexpr uint64_t DemoMenuSoundToggleId = 5100;
    constexpr uint64_t DemoMenuMusicToggleId = 5110;

    constexpr uint64_t DemoMenuGraphicsScreenId = 60;
    // Each a text that is the button, with a plate behind it (id + 1).
    constexpr uint64_t DemoMenuResolutionId = 6100;
    constexpr uint64_t DemoMenuWindowModeId = 6110;
    constexpr uint64_t DemoMenuAaId = 6120;
    constexpr uint64_t DemoMenuVsyncId = 6130;
    constexpr uint64_t DemoMenuApplyId = 6140;

    constexpr uint64_t DemoMenuLanguageScreenId = 70;
    constexpr uint64_t DemoMenuEnglishId = 7100;
    constexpr uint64_t DemoMenuGermanId = 7110;

    constexpr uint64_t DemoMenuControlsScreenId = 80;
    // The actions listed, top to bottom.
    constexpr const char* DemoMenuActions[8] = {"left", "right", "up", "down", "accept", "cancel", "menu", "button2"};
    // The slot's button (a text showing the key, a plate behind it at + 1).
    constexpr uint64_t DemoMenuKeySlotId(int action, int slot) { return 8100 + 20 * uint64_t(action) + 10 * uint64_t(slot); }

    constexpr uint64_t DemoMenuPressKeyScreenId = 90;
    constexpr uint64_t DemoMenuPressKeyTextId = 9000;

    constexpr Rgba8 DemoMenuTextColour{250, 250, 250, 255};
    constexpr Rgba8 DemoMenuNameColour{240, 228, 196, 255};

    // The menu's texture group, as its level entry names it for preloading.
    constexpr const char* DemoMenuTextureGroup = "Menu";
    constexpr const char* DemoMenuTextureGroupTag = "menu";

    // The menu's texts (keys upper case).
    std::vector<DemoString> DemoMenuStrings();

    // Writes "Texture Groups/Menu" below mediaDir.
    void BuildDemoMenuTextures(const std::filesystem::path& mediaDir);
}
