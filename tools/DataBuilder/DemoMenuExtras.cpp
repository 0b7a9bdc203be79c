#include "DataBuilder/DemoMenuExtras.h"

#include "DataBuilder/DemoAssets.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        const DemoString CreditsString{"EXTRAS_CREDITS", "Credits", "Mitwirkende"};
        const DemoString CreditLines[] = {
            {"EXTRAS_CREDITS_MADE", "Made by the Fenmoor team", "Vom Fenmoor-Team gemacht"},
            {"EXTRAS_CREDITS_BUILT", "Built with Box2D, SFML,", "Gebaut mit Box2D, SFML,"},
            {"EXTRAS_CREDITS_BUILT_2", "FreeType and SQLCipher", "FreeType und SQLCipher"},
            {"EXTRAS_CREDITS_THANKS", "Thank you for playing!", "Danke f\xC3\xBC" "rs Spielen!"},
        };
        const DemoString WebsiteString{"EXTRAS_WEBSITE", "Website", "Webseite"};
        const DemoString WebsiteUrl{"EXTRAS_WEBSITE_URL", "https://example.org/fenmoor",
                                    "https://example.org/fenmoor/de"};
        const DemoString AchievementsString{"EXTRAS_ACHIEVEMENTS", "Achievements", "Erfolge"};
        // The log-in/out behaviour switches its caption between these keys.
        const DemoString SignInString{"SIGN_IN", "Sign in", "Anmelden"};
        const DemoString SignOutString{"SIGN_OUT", "Sign out", "Abmelden"};

        constexpr int CornerFontSize = 12;
        constexpr int HeadingFontSize = 20;
        constexpr int LineFontSize = 11;
        constexpr Rgba8 HeadingColour{255, 214, 40, 255};
        constexpr Rgba8 LineColour{235, 235, 245, 255};

        // The window the menu's objects are placed for: 800 x 600 pixels at
        // the UI scale 2 those have. Any other window is met by the anchors.
        constexpr float DesignWidth = 400.0f;
        constexpr float DesignHeight = 300.0f;
        // The panel's layer is pinned to the window's top-left corner: x
        // runs from its left edge, and its top edge is at y = PanelHeight.
        constexpr float PanelHeight = 300.0f;

        std::string Number(float value) { return std::to_string(value); }
        std::string Id(uint64_t id) { return std::to_string(id); }

        const std::string* FindProperty(const Properties& properties, const char* name)
        {
            const auto it = std::find_if(properties.begin(), properties.end(),
                                         [name](const Property& p) { return p.name == name; });
            return it != properties.end() ? &it->value : nullptr;
        }

        InstanceRecord& FindInstance(LevelFileRecord& level, uint64_t id)
        {
            for (InstanceRecord& instance : level.instances)
                if (instance.object.id == id)
                    return instance;
            throw std::logic_error("the extras lost their object " + Id(id));
        }

        // Holds a corner button in the bottom-left or bottom-right corner of
        // the frame (which covers the window): the margins to that corner's
        // two edges stay, the other two take every change of the window's
        // size. The bottom corners, since at 4:3 the game's name fills the
        // top of the menu from side to side.
        BehaviourRecord CornerAnchor(uint64_t id, uint64_t frame, bool right)
        {
            return Behaviour(id, "UiAnchor",
                             {{"parent", Id(frame)},
                              // The reference is the frame itself, not
                              // the space beside it.
                              {"parentLeftAnchor", "0"},
                              {"parentRightAnchor", "1"},
                              {"parentTopAnchor", "1"},
                              {"parentBottomAnchor", "0"},
                              {"stretchLeft", right ? "1" : "0"},
                              {"stretchRight", right ? "0" : "1"},
                              {"stretchWidth", "0"},
                              {"stretchTop", "1"},
                              {"stretchBottom", "0"},
                              {"stretchHeight", "0"}});
        }

        // The frame the corner buttons are anchored to: an undrawn object
        // kept over the window by FitScreenBehaviour, on a layout of its own
        // seen through the menu's camera. Transitions and the panel move the
        // menu's layout, never this one, so the corners follow the window's
        // size but not those moves: the buttons move with the menu.
        void AddFrame(LevelFileRecord& level, const DemoMenuExtrasPlace& place, const std::string& menuCamera)
        {
            namespace I = DemoMenuExtrasIds;
            const uint64_t f = place.firstId;
            LayoutRecord layout;
            layout.id = f + I::FrameLayout;
            layout.properties = {{"name", "Menu frame"}, {"mainCamera", menuCamera}, {"visible", "0"}};
            level.layouts.push_back(layout);
            AddScreenLayer(level, f + I::FrameLayout, f + I::FrameLayer, "Menu frame", {});

            InstanceRecord frame;
            frame.object.id = f + I::Frame;
            frame.object.properties = {{"name", "Menu frame"},
                                       {"x", "0"},
                                       {"y", "0"},
                                       {"width", Number(DesignWidth)},
                                       {"height", Number(DesignHeight)}};
            // Fitted before the anchors read it, in the same update.
            frame.object.behaviours.push_back(
                Behaviour(f + I::Frame + 1, "FitScreenBehaviour", {{"activatePriority", "-1"}}));
            frame.layerId = f + I::FrameLayer;
            level.instances.push_back(frame);
        }

        void AddPanel(LevelFileRecord& level, const DemoMenuExtrasPlace& place)
        {
            namespace I = DemoMenuExtrasIds;
            const uint64_t f = place.firstId;
            const uint64_t layer = f + I::PanelLayer;
            const uint64_t website = f + I::WebsiteButton;

            LayoutRecord layout;
            layout.id = f + I::PanelLayout;
            layout.properties = {{"name", "Credits panel"},
                                 {"mainCamera", Id(f + I::PanelCamera)},
                                 {"width", Number(DemoEdgePanelWidth)},
                                 {"height", Number(PanelHeight)}};
            layout.behaviours.push_back(
                Behaviour(f + I::EdgeScreen, "UiEdgeScreen", {{"initialFocus", Id(website)}}));
            level.layouts.push_back(layout);
            // Scrolling 0 with its origin at the layout's top-left: the layer
            // stays in the window's top-left corner at every window size.
            AddScreenLayer(level, f + I::PanelLayout, layer, "Credits panel", {},
                           {{"scrollX", "0"}, {"scrollY", "0"}, {"scrollOriginX", "0"}, {"scrollOriginY", "1"}});

            AddCamera(level, layer, f + I::PanelCamera, "Credits panel camera");

            // The panel's face, as tall as the window, under the words and
            // the button.
            AddBackdrop(level, layer, f + I::PanelBackdrop,
                        {{"name", "Credits panel backdrop"},
                         {"z", "-1"},
                         {"x", Number(DemoEdgePanelWidth / 2.0f)},
                         {"y", Number(PanelHeight / 2.0f)},
                         {"width", Number(DemoEdgePanelWidth)},
                         {"height", Number(PanelHeight)}},
                        {{"fitX", "0"}});

            const float x = DemoEdgePanelWidth / 2.0f;
            float y = PanelHeight - 30.0f;
            AddText(level, layer, f + I::CreditLines, "Credits heading", CreditsString, x, y, HeadingFontSize,
                    HeadingColour);
            y -= 30.0f;
            uint64_t line = f + I::CreditLines + 1;
            for (const DemoString& words : CreditLines)
            {
                AddText(level, layer, line++, "Credits line", words, x, y, LineFontSize, LineColour);
                y -= 17.0f;
            }

            DemoButton button;
            button.id = website;
            button.layerId = layer;
            button.name = "Website button";
            button.label = WebsiteString;
            button.x = x;
            button.y = y - 20.0f;
            button.width = 150.0f;
            // The link follows the language: the string library gives it.
            button.behaviours = {Behaviour(website + 7, "UiOpenUrlBehaviour",
                                           {{"url", WebsiteUrl.key}, {"lookupString", "1"}})};
            AddButton(level, button);
        }

        // A compact button in a bottom corner of the menu (its lower edge
        // fromBottom above the window's), placed for the design window and
        // anchored to the frame from there.
        void AddCornerButton(LevelFileRecord& level, const DemoMenuExtrasPlace& place, uint64_t id,
                                        const char* name, const DemoString& label, float width, float fromBottom,
                                        bool right, std::vector<BehaviourRecord> behaviours)
        {
            const uint64_t frame = place.firstId + DemoMenuExtrasIds::Frame;
            const float halfWidth = DesignWidth / 2.0f - DemoCornerMargin - width / 2.0f;
            DemoButton button;
            button.id = id;
            button.layerId = place.menuLayerId;
            button.name = name;
            button.label = label;
            button.x = right ? halfWidth : -halfWidth;
            button.y = -DesignHeight / 2.0f + fromBottom + DemoCornerButtonHeight / 2.0f;
            button.width = width;
            button.height = DemoCornerButtonHeight;
            button.behaviours = std::move(behaviours);
            button.behaviours.push_back(CornerAnchor(id + 9, frame, right));
            AddButton(level, button);
            // A smaller label than the menu's own buttons have: the corners
            // stay clear of the menu.
            for (Property& property : FindInstance(level, id + 1).object.properties)
                if (property.name == "fontSize")
                    property.value = std::to_string(CornerFontSize);
        }
    }

    void AddDemoMenuExtras(LevelFileRecord& level, const DemoMenuExtrasPlace& place)
    {
        namespace I = DemoMenuExtrasIds;
        const auto layout = std::find_if(level.layouts.begin(), level.layouts.end(),
                                         [&](const LayoutRecord& l) { return l.id == place.menuLayoutId; });
        if (layout == level.layouts.end())
            throw std::invalid_argument("the menu extras need the menu's layout " + Id(place.menuLayoutId));
        const bool hasLayer = std::any_of(level.layers.begin(), level.layers.end(), [&](const LayerRecord& l) {
            return l.id == place.menuLayerId && l.layoutId == place.menuLayoutId;
        });
        if (!hasLayer)
            throw std::invalid_argument("the menu extras need the menu's layer " + Id(place.menuLayerId));
        const std::string* camera = FindProperty(layout->properties, "mainCamera");
        if (!camera)
            throw std::invalid_argument("the menu's layout " + Id(place.menuLayoutId) + " names no camera");
        const std::string menuCamera = *camera;
        const uint64_t f = place.firstId;

        // The container on the menu's own layout: drags anywhere on the menu
        // reach it, and it closes with the menu.
        layout->behaviours.push_back(Behaviour(f + I::Container, "UiEdgeScreenContainer",
                                               {{"leftScreen", Id(f + I::PanelLayout)},
                                                {"focusFromLeft", Id(f + I::CreditsButton)}}));
        AddFrame(level, place, menuCamera);
        AddPanel(level, place);

        const uint64_t credits = f + I::CreditsButton;
        AddCornerButton(level, place, credits, "Credits button", CreditsString, DemoCreditsButtonWidth,
                        DemoCornerMargin, false,
                        {Behaviour(credits + 7, "UiEdgeScreenMoveButton", {{"move", "-1"}}),
                         // It fades as the panel opens: the menu is frozen
                         // then, and the button cannot be pressed.
                         Behaviour(credits + 8, "UiEdgeScreenFade")});
        FindInstance(level, credits + 1)
            .object.behaviours.push_back(Behaviour(f + I::LabelFade, "UiEdgeScreenFade"));

        // Shown disabled wherever the platform has no achievement service
        // (the desktop): enabled only while it is available or signed in.
        const uint64_t achievements = f + I::AchievementsButton;
        AddCornerButton(level, place, achievements, "Achievements button", AchievementsString,
                        DemoAchievementsButtonWidth, 2.0f * DemoCornerMargin + DemoCornerButtonHeight, true,
                        {Behaviour(achievements + 7, "UiShowAchievementsButton", {{"hideOnLogOut", "1"}})});
        const uint64_t signIn = f + I::SignInButton;
        AddCornerButton(level, place, signIn, "Sign in button", SignInString, DemoAchievementsButtonWidth,
                        DemoCornerMargin, true,
                        {Behaviour(signIn + 7, "UiAchievementLogInOutBehaviour", {{"caption", Id(signIn + 1)}})});
    }

    std::vector<DemoString> DemoMenuExtrasStrings()
    {
        std::vector<DemoString> strings = {CreditsString};
        strings.insert(strings.end(), std::begin(CreditLines), std::end(CreditLines));
        strings.insert(strings.end(), {WebsiteString, WebsiteUrl, AchievementsString, SignInString, SignOutString});
        return strings;
    }
}
