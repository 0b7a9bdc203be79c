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
    // It pauses the level and its physics and shows the game's name over a
    // turning flair, with three buttons below it (the keyboard focus on the
    // first; arrows move it, Return presses):
    // - Play pops the title (it fades out and slides away) and play starts;
    // - How to play swipes in DemoHowToPlayLayoutId: DemoHowToPlayPageCount
    //   pages of short lines (a layer each, fading as they leave) turned by
    //   Previous and Next, a drag, and shown by a row of dots;
    // - Credits slides in DemoCreditsLayoutId from the right: lines that
    //   scroll (drag, or the up and down keys) over a backdrop filling the
    //   window.
    // Each sub-screen's Back (also Escape and Tab) goes back the way it
    // came. Each screen has its own camera, so they stay put while the
    // level's view follows the character; the level's Escape reloads the
    // project's start level, which brings the title back.
    void AddDemoTitle(LevelFileRecord& level);

    // The title's texts (keys upper case), for the project's string tables.
    std::vector<DemoString> DemoTitleStrings();

    constexpr uint64_t DemoTitleLayoutId = 20;
    constexpr uint64_t DemoTitleLayerId = 21;
    constexpr uint64_t DemoTitleTextId = 2000;
    constexpr const char* DemoTitleText = "Fenmoor";
    constexpr Rgba8 DemoTitleColour{40, 40, 60, 255};
    constexpr uint64_t DemoTitleFlairId = 2002;
    constexpr Rgba8 DemoFlairStartColour{255, 236, 150, 200};
    constexpr Rgba8 DemoFlairEndColour{255, 236, 150, 0};
    // The title's buttons, top to bottom (each reserving ten ids).
    constexpr uint64_t DemoPlayButtonId = 2100;
    constexpr uint64_t DemoHowToPlayButtonId = 2110;
    constexpr uint64_t DemoCreditsButtonId = 2120;

    constexpr uint64_t DemoHowToPlayLayoutId = 40;
    constexpr uint64_t DemoHowToPlayLayerId = 41;
    constexpr uint64_t DemoHowToPlayFirstPageLayerId = 42; // then 43, 44
    constexpr int DemoHowToPlayPageCount = 3;
    constexpr uint64_t DemoHowToPlayPageTextId = 2410; // page p's line l: + 10 p + l
    // The credits' lines (on their backdrop); How to play's are in the
    // title's colour, over the level.
    constexpr Rgba8 DemoPageTextColour{250, 250, 250, 255};
    constexpr uint64_t DemoPageDotIds[DemoHowToPlayPageCount] = {2450, 2452, 2454};
    constexpr float DemoPageDotsY = -38.0f;
    constexpr uint64_t DemoPreviousPageButtonId = 2460;
    constexpr uint64_t DemoNextPageButtonId = 2470;
    constexpr uint64_t DemoHowToPlayBackButtonId = 2480;

    constexpr uint64_t DemoCreditsLayoutId = 50;
    // Wider than any window's view of a screen (853 units at 21:9).
    constexpr float DemoCreditsWidth = 1000.0f;
    constexpr uint64_t DemoCreditsBackdropLayerId = 51;
    constexpr uint64_t DemoCreditsTextLayerId = 52;
    constexpr uint64_t DemoCreditsLayerId = 53;
    constexpr uint64_t DemoCreditsBackdropId = 2504;
    constexpr uint64_t DemoCreditsHeadingId = 2502;
    constexpr uint64_t DemoCreditsTextId = 2510; // the lines in order
    constexpr float DemoCreditsWindowTop = 100.0f;
    constexpr float DemoCreditsWindowBottom = -90.0f;
    constexpr uint64_t DemoCreditsBackButtonId = 2580;
}
