#pragma once
#include "DataBuilder/DemoUi.h"
#include "DataBuilder/LevelFileWriter.h"

#include <cstdint>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // Where the main menu's extras go: the main menu's screen (a layout with
    // its UiScreenBehaviour and its camera, and the layer its buttons lie on)
    // and the first of DemoMenuExtrasIdCount ids nothing else of the level
    // uses.
    struct DemoMenuExtrasPlace
    {
        uint64_t menuLayoutId = 0;
        uint64_t menuLayerId = 0;
        uint64_t firstId = 0;
    };

    constexpr uint64_t DemoMenuExtrasIdCount = 60;

    // The main menu's extras:
    // - a credits panel that slides in over the left edge of the window: a
    //   drag to the right anywhere on the menu, or the Credits button in the
    //   bottom-left corner, opens it; a tap beside it, a drag back, Escape or
    //   Tab closes it. It lists the credits and has a Website button that
    //   opens the link the string library gives for the language. The menu
    //   is pushed aside (and frozen) while the panel shows, the Credits
    //   button fades, and the keyboard focus moves to the Website button and
    //   back to the Credits button;
    // - an Achievements button and under it a Sign in button in the
    //   bottom-right corner; the desktop has no achievement service, so both
    //   show disabled (the Sign in caption at half strength) and ignore
    //   clicks.
    // The corner buttons are anchored to a frame the size of the window, on
    // a layout of its own that no transition moves, seen through the menu's
    // camera (the menu's layer scrolls with it, as AddScreen's layers do):
    // they keep to their corners whatever the window's size (also when it
    // changes) and still slide with the menu when it is swiped away or
    // pushed aside.
    //
    // Throws std::invalid_argument when the level has no such menu layout
    // or layer, or the menu layout names no camera.
    void AddDemoMenuExtras(LevelFileRecord& level, const DemoMenuExtrasPlace& place);

    // The extras' texts for the project's string tables (keys upper case).
    // The Sign in caption is switched by key ("SIGN_IN", "SIGN_OUT") and the
    // link is looked up ("EXTRAS_WEBSITE_URL") whatever DemoStringsInProject
    // says, so the menu's string tables must hold these.
    std::vector<DemoString> DemoMenuExtrasStrings();

    // What the extras are made of, by their offset from place.firstId.
    namespace DemoMenuExtrasIds
    {
        constexpr uint64_t PanelLayout = 0;
        constexpr uint64_t PanelLayer = 1;
        constexpr uint64_t PanelCamera = 2;
        constexpr uint64_t EdgeScreen = 3;  // the panel layout's UiEdgeScreen
        constexpr uint64_t Container = 4;   // the menu layout's UiEdgeScreenContainer
        constexpr uint64_t FrameLayout = 5;
        constexpr uint64_t FrameLayer = 6;
        constexpr uint64_t Frame = 7;       // and its FitScreenBehaviour 8
        constexpr uint64_t LabelFade = 9;   // the Credits button label's UiEdgeScreenFade
        constexpr uint64_t PanelBackdrop = 10; // and its FitScreenBehaviour 11
        // The credits' heading, then its four lines.
        constexpr uint64_t CreditLines = 12;
        // Buttons (each DemoButton's ten ids).
        constexpr uint64_t WebsiteButton = 20;
        constexpr uint64_t CreditsButton = 30;
        constexpr uint64_t AchievementsButton = 40;
        constexpr uint64_t SignInButton = 50;
    }

    // The panel's width in layout units (the window's pixels over the UI
    // scale); its face is the screens' "Backdrop".
    constexpr float DemoEdgePanelWidth = 210.0f;
    // Corner buttons keep this far from the window's edges (layout units).
    constexpr float DemoCornerMargin = 8.0f;
    constexpr float DemoCornerButtonHeight = 26.0f;
    constexpr float DemoCreditsButtonWidth = 100.0f;
    constexpr float DemoAchievementsButtonWidth = 96.0f;
}
