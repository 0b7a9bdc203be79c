/*
 * Builds the record of the game's menu level, together with the texture and strings it uses.
 * DemoMenuLevel first adds the main layout with its input helper, screen manager and initial
 * screen. It then adds each screen: the main menu, the level list, the options' tab bar with its
 * four tab screens, and the press-a-key screen. Helpers from the included files push layouts,
 * layers, cameras and instances into the one LevelFileRecord. Objects refer to one another only
 * through the fixed ids below and ids derived from them, so these must not collide.
 * DemoMenuStrings lists every text the screens show, and BuildDemoMenuTextures writes the fen
 * picture that the main layout's geometry draws.
 */
#include "DataBuilder/DemoMenu.h"

#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoMenuExtras.h"
#include "DataBuilder/DemoStartup.h"
#include "DataBuilder/DemoTitle.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // The layout's behaviours, layers and cameras use these fixed ids; screens refer to one
        // another by them, written as decimal text through Id.
        constexpr uint64_t InputHelperId = 11, ManagerId = 12, InitialScreenId = 13;
        constexpr uint64_t SkyLayerId = 99, BackdropLayerId = 100, CameraId = 900;
        constexpr uint64_t MainLayerId = DemoMenuMainLayerId, MainCameraId = 22;
        constexpr uint64_t LevelsLayerId = 31, LevelsCameraId = 33, LevelsBackLayerId = 34;
        constexpr uint64_t TabBarLayerId = 89, TabBarCameraId = 42, TabControllerId = 46;
        constexpr uint64_t SoundLayerId = 51, SoundCameraId = 52;
        constexpr uint64_t GraphicsLayerId = 61, GraphicsCameraId = 62;
        constexpr uint64_t LanguageLayerId = 71, LanguageCameraId = 72;
        constexpr uint64_t ControlsLayerId = 81, ControlsCameraId = 82;
        constexpr uint64_t PressKeyLayerId = 91, PressKeyCameraId = 92;

        // The screen transition a swipe is by number.
        constexpr const char* Swipe = "1";

        // Each DemoString is a key followed by its two language texts; every one defined here is
        // also listed by DemoMenuStrings.
        const DemoString PlayString{"PLAY", "Play", "Spielen"};
        const DemoString LevelsString{"LEVELS", "Levels", "Level"};
        const DemoString OptionsString{"OPTIONS", "Options", "Optionen"};
        const DemoString AboutString{"ABOUT", "About", "\xC3\x9C" "ber"};
        const DemoString ExitString{"EXIT", "Exit", "Beenden"};
        const DemoString BackString{"BACK", "Back", "Zur\xC3\xBC" "ck"};
        // Looked up like any other string, because the About button passes its key with
        // "lookupString" set, so each language gets its own address.
        const DemoString AboutUrl{"ABOUT_URL", "https://example.org/fenmoor", "https://example.org/fenmoor/de"};
        const DemoString LevelStrings[4] = {{"LEVEL_1", "1  Meadow", "1  Wiese"},
                                            {"LEVEL_2", "2  Night", "2  Nacht"},
                                            {"LEVEL_3", "3  Helper", "3  Helfer"},
                                            {"LEVEL_4", "4  Treasure", "4  Schatz"}};
        const DemoString SoundString{"SOUND", "Sound", "Ton"};
        const DemoString MusicString{"MUSIC", "Music", "Musik"};
        const DemoString GraphicsString{"GRAPHICS", "Graphics", "Grafik"};
        const DemoString LanguageString{"LANGUAGE", "Language", "Sprache"};
        const DemoString ControlsString{"CONTROLS", "Controls", "Steuerung"};
        const DemoString ApplyString{"APPLY", "Apply", "\xC3\x9C" "bernehmen"};
        const DemoString EnglishString{"LANGUAGE_EN", "English", "English"};
        const DemoString GermanString{"LANGUAGE_DE", "Deutsch", "Deutsch"};
        const DemoString PressKeyString{"PRESS_A_KEY", "Press a key", "Dr\xC3\xBC" "cke eine Taste"};
        const DemoString PressKeyHintString{"PRESS_A_KEY_HINT", "Escape keeps the old one",
                                            "Escape beh\xC3\xA4lt die alte"};
        const DemoString ActionStrings[8] = {{"ACTION_LEFT", "Left", "Links"},
                                             {"ACTION_RIGHT", "Right", "Rechts"},
                                             {"ACTION_UP", "Up", "Hoch"},
                                             {"ACTION_DOWN", "Down", "Runter"},
                                             {"ACTION_ACCEPT", "Accept", "Best\xC3\xA4tigen"},
                                             {"ACTION_CANCEL", "Cancel", "Abbrechen"},
                                             {"ACTION_MENU", "Menu", "Men\xC3\xBC"},
                                             {"ACTION_BUTTON2", "Button 2", "Taste 2"}};

        // Index i is the level that the level list's button i loads, shown with LevelStrings[i].
        const uint64_t LevelIds[4] = {DemoLevel1Id, DemoLevel2Id, DemoLevel3Id, DemoLevel4Id};

        // Ids travel inside properties as decimal text.
        std::string Id(uint64_t id) { return std::to_string(id); }
        // A layer's behaviour, in ids no object of the menu takes.
        constexpr uint64_t LayerBehaviourId(uint64_t layerId) { return 10000 + layerId; }

        // A button that is its own text (the engine's option and key buttons
        // write their choice into the text of the object they sit on), with
        // a plate (id + 1) behind it. Behaviours from id + 2 on: the
        // button's, its shade and sound, then the caller's from id + 5.
        InstanceRecord& AddTextButton(LevelFileRecord& level, uint64_t id, uint64_t layerId, const char* name, float x,
                                      float y, float width, float height, Properties button,
                                      std::vector<BehaviourRecord> behaviours, int fontSize = 14)
        {
            // The plate is pushed before the text, and its z of 0 against the text's z of 1 keeps
            // it beneath the label. It carries no button behaviour, so the look rules hold it to
            // its "defaultAnimation" id in the "Button" set.
            InstanceRecord plate;
            plate.object.id = id + 1;
            plate.object.typeId = 1;
            plate.object.animationSet = "Button";
            plate.object.properties = {{"name", std::string(name) + " plate"},
                                       {"x", std::to_string(x)},
                                       {"y", std::to_string(y)},
                                       {"width", std::to_string(width)},
                                       {"height", std::to_string(height)},
                                       {"z", "0"},
                                       {"defaultAnimation", Id(DemoAnimationId::Button)}};
            plate.layerId = layerId;
            level.instances.push_back(plate);

            // The text object carries the button's own id, so focus and any other reference to id
            // land on the text, which holds every behaviour.
            InstanceRecord& text = AddDirectText(level, layerId, id, name, "", x, y, fontSize, DemoButtonLabelColour,
                                                 {{"width", std::to_string(width)},
                                                  {"height", std::to_string(height)},
                                                  {"z", "1"}});
            // The caller's button properties, such as focus neighbours, go to UiButtonBehaviour
            // under id + 2.
            text.object.behaviours.push_back(Behaviour(id + 2, "UiButtonBehaviour", std::move(button)));
            text.object.behaviours.push_back(Behaviour(id + 3, "UiButtonShadeBehaviour"));
            text.object.behaviours.push_back(
                Behaviour(id + 4, "UiButtonSoundBehaviour", {{"onDown", "step"}, {"onPressed", "land"}}));
            for (BehaviourRecord& behaviour : behaviours)
                text.object.behaviours.push_back(std::move(behaviour));
            // The reference points into level.instances and holds only until the next instance is
            // added.
            return text;
        }

        // fontSize: the label's, in place of the usual, where not 0.
        void AddMenuButton(LevelFileRecord& level, const DemoButton& button, int fontSize = 0)
        {
            // AddButton builds the button. The override then rewrites the existing "fontSize"
            // property of the object of id button.id + 1, the label; if that object has no such
            // property, nothing changes.
            AddButton(level, button);
            if (fontSize <= 0)
                return;
            for (InstanceRecord& instance : level.instances)
                if (instance.object.id == button.id + 1)
                    for (Property& property : instance.object.properties)
                        if (property.name == "fontSize")
                            property.value = std::to_string(fontSize);
        }

        // Fills only the fields given here; width, height and toggle keep whatever DemoButton
        // gives them unless the caller sets them afterwards, as the tab bar does.
        DemoButton Button(uint64_t id, uint64_t layerId, const char* name, const DemoString& label, float x, float y,
                          std::vector<BehaviourRecord> behaviours, Properties button = {})
        {
            DemoButton result;
            result.id = id;
            result.layerId = layerId;
            result.name = name;
            result.label = label;
            result.x = x;
            result.y = y;
            result.behaviours = std::move(behaviours);
            result.button = std::move(button);
            return result;
        }

        void AddMainLayout(LevelFileRecord& level)
        {
            // The level's main layout; its behaviours serve the whole menu, and the initial-screen
            // one opens the main screen first.
            LayoutRecord main;
            main.id = DemoMenuMainLayoutId;
            main.levelFile = "Menu.plevel";
            main.properties = {{"name", "Menu"}, {"mainCamera", Id(CameraId)}};
            main.behaviours = {Behaviour(InputHelperId, "InputHelper"), Behaviour(ManagerId, "UiScreenManager"),
                               Behaviour(InitialScreenId, "UiInitialScreenBehaviour",
                                         {{"screen", Id(DemoMenuMainScreenId)}})};
            level.layouts.push_back(main);

            // Behind everything the sky's colour, filling any window; in
            // front of it the fen.
            for (const auto& [id, name, z] : {std::tuple{SkyLayerId, "Sky", "-1"}, {BackdropLayerId, "Fen", "0"}})
            {
                LayerRecord layer;
                layer.id = id;
                layer.layoutId = DemoMenuMainLayoutId;
                layer.properties = {{"name", name}, {"z", z}, {"scissor", "0"}};
                level.layers.push_back(layer);
            }
            AddCamera(level, SkyLayerId, CameraId, "Camera");
            // The sky layer's backdrop, id 960, at z -1.
            AddBackdrop(level, SkyLayerId, 960, {{"z", "-1"}});

            // The fen at dusk, from the menu's texture group: one picture
            // stretched wider than any window, its sky's top the sky's colour.
            StaticGeometryRecord& geometry = level.staticGeometry;
            geometry.group = SharedGroup(DemoMenuTextureGroup, DemoMenuTextureGroupTag);
            // One quad, 3200 wide and 900 tall, centred sideways on 0, with the whole picture
            // stretched over it.
            const float x0 = -1600.0f, x1 = 1600.0f, y0 = -600.0f, y1 = 300.0f;
            AddDemoQuad(geometry.vertices, x0, y0, x1, y1);
            TileSetRecord tiles;
            tiles.layerId = BackdropLayerId;
            // Texture 0 of the group; BuildDemoMenuTextures writes the fen as that group's one
            // texture.
            tiles.texture = 0;
            // One quad, matching the single AddDemoQuad call above, so the tile set covers exactly
            // those vertices.
            tiles.quadCount = 1;
            tiles.bounds = {x0, y0, x1, y1};
            geometry.tileSets.push_back(tiles);
        }

        void AddMainScreen(LevelFileRecord& level)
        {
            // Focus starts on Play, and the layer fades as the screen comes and goes.
            AddScreen(level, DemoMenuMainScreenId, MainLayerId, MainCameraId, "Main menu",
                      {{"focusInitial", Id(DemoMenuPlayId)}},
                      {Behaviour(LayerBehaviourId(MainLayerId), "UiScreenLayerFadeAnimation")});
            // The game's title, at y 104 above the buttons, in the title's own font.
            AddDirectText(level, MainLayerId, DemoMenuTitleId, "Name", DemoTitleText, 0.0f, 104.0f, DemoTitleFontSize,
                          DemoMenuNameColour, {{"fontFace", DemoTitleFont}});
            // Buttons are stacked from y 44 down in steps of 40: Play at 44, Levels at 4, Options
            // at -36, About at -76, Exit at -116. On each button the caller's behaviour takes id +
            // 7.
            const float top = 44.0f, step = 40.0f;
            AddMenuButton(level, Button(DemoMenuPlayId, MainLayerId, "Play", PlayString, 0.0f, top,
                                    {Behaviour(DemoMenuPlayId + 7, "UiLoadLevelBehaviour",
                                               {{"level", Id(DemoLevel1Id)}})}));
            // Levels is pushed, so its Back can pop it and return here.
            AddMenuButton(level, Button(DemoMenuLevelsId, MainLayerId, "Levels", LevelsString, 0.0f, top - step,
                                    {Behaviour(DemoMenuLevelsId + 7, "UiScreenPushBehaviour",
                                               {{"screen", Id(DemoMenuLevelsScreenId)}, {"animate", Swipe}})}));
            // Options swaps instead of pushing, so the main screen is not kept beneath it; the
            // options' Back therefore reloads the menu rather than popping.
            AddMenuButton(level, Button(DemoMenuOptionsId, MainLayerId, "Options", OptionsString, 0.0f, top - 2 * step,
                                    {Behaviour(DemoMenuOptionsId + 7, "UiScreenSwapBehaviour",
                                               {{"screen", Id(DemoMenuSoundScreenId)}, {"animate", Swipe}})}));
            // The address goes by its string key and is resolved in the current language, because
            // "lookupString" is 1.
            AddMenuButton(level, Button(DemoMenuAboutId, MainLayerId, "About", AboutString, 0.0f, top - 3 * step,
                                    {Behaviour(DemoMenuAboutId + 7, "UiOpenUrlBehaviour",
                                               {{"url", AboutUrl.key}, {"lookupString", "1"}})}));
            AddMenuButton(level, Button(DemoMenuExitId, MainLayerId, "Exit", ExitString, 0.0f, top - 4 * step,
                                    {Behaviour(DemoMenuExitId + 7, "UiExitGameBehaviour")}));
        }

        void AddLevelsScreen(LevelFileRecord& level)
        {
            // Focus starts on the first level's button; the screen's backdrop is id 3000, its
            // heading 3002.
            AddScreen(level, DemoMenuLevelsScreenId, LevelsLayerId, LevelsCameraId, "Levels",
                      {{"focusInitial", Id(DemoMenuLevelButtonIds[0])}}, {});
            AddBackdrop(level, LevelsLayerId, 3000, {{"z", "-1"}});
            AddText(level, LevelsLayerId, 3002, "Levels heading", LevelsString, 0.0f, 122.0f, 26, DemoMenuTextColour);

            // The buttons scroll in a window between the heading and Back,
            // shorter than the four: the focus moving to one scrolls it in.
            const float windowTop = 96.0f, windowBottom = -66.0f, step = 48.0f;
            // The list spans four steps plus a 16-unit margin below the window's top: 96 - 192 -
            // 16 = -112. That is deeper than the window's bottom at -66, so 208 units of content
            // scroll through a 162-unit window.
            const float contentBottom = windowTop - 4.0f * step - 16.0f;
            AddScreenLayer(level, DemoMenuLevelsScreenId, DemoMenuLevelsListLayerId, "Levels list",
                           {Behaviour(LayerBehaviourId(DemoMenuLevelsListLayerId), "UiVerticalScrollLayer",
                                      {{"screenXMin", "-200"},
                                       {"screenXMax", "200"},
                                       {"screenYMin", std::to_string(windowBottom)},
                                       {"screenYMax", std::to_string(windowTop)},
                                       {"boundsMin", std::to_string(contentBottom)},
                                       {"boundsMax", std::to_string(windowTop)},
                                       {"scrollFromInput", "0"},
                                       {"scrollBarColour", DemoColour(DemoMenuTextColour)}})},
                           {{"scissor", "1"}});
            // The centre of button i is at 96 - 8 - 48 (i + 0.5), giving 64, 16, -32 and -80. The
            // last lies below -66, so it scrolls in when it takes focus.
            for (int i = 0; i < 4; ++i)
            {
                Properties focus;
                // Only the last level button names a neighbour below: the Back button, which lives
                // on another layer.
                if (i == 3)
                    focus.push_back({"focusDown", Id(DemoMenuLevelsBackId)});
                AddMenuButton(level, Button(DemoMenuLevelButtonIds[i], DemoMenuLevelsListLayerId, "Level",
                                        LevelStrings[i], 0.0f, windowTop - 8.0f - step * (float(i) + 0.5f),
                                        {Behaviour(DemoMenuLevelButtonIds[i] + 7, "UiLoadLevelBehaviour",
                                                   {{"level", Id(LevelIds[i])}})},
                                        focus));
            }
            // Back lives on a layer of its own, so the list layer's scrolling and clip do not
            // apply to it.
            AddScreenLayer(level, DemoMenuLevelsScreenId, LevelsBackLayerId, "Levels back", {});
            // Pops the Levels screen with the same swipe the push used; focusUp returns to the
            // last level button.
            AddMenuButton(level, Button(DemoMenuLevelsBackId, LevelsBackLayerId, "Back", BackString, 0.0f, -110.0f,
                                    {Behaviour(DemoMenuLevelsBackId + 7, "UiScreenPopBehaviour", {{"animate", Swipe}})},
                                    {{"backButton", "1"}, {"focusUp", Id(DemoMenuLevelButtonIds[3])}}));
        }

        // The first control of each tab's screen, under its tab.
        struct Tab
        {
            uint64_t button;
            const DemoString& label;
            // The tab screen that this tab's button switches to.
            uint64_t screen;
            // The control that focusDown from the tab reaches.
            uint64_t firstControl;
        };
        // Listed left to right; Sound is first, and it is also the controller's "startTab".
        const Tab Tabs[4] = {{DemoMenuSoundTabId, SoundString, DemoMenuSoundScreenId, DemoMenuSoundToggleId},
                             {DemoMenuGraphicsTabId, GraphicsString, DemoMenuGraphicsScreenId, DemoMenuResolutionId},
                             {DemoMenuLanguageTabId, LanguageString, DemoMenuLanguageScreenId, DemoMenuEnglishId},
                             {DemoMenuControlsTabId, ControlsString, DemoMenuControlsScreenId, DemoMenuKeySlotId(0, 0)}};
        // Tab centres sit at 96 (i - 1.5), which gives -144, -48, 48 and 144; each button is 92
        // wide, leaving a 4-unit gap between tabs.
        constexpr float TabY = 118.0f, TabWidth = 96.0f, TabHeight = 30.0f;
        constexpr float BackY = -126.0f;

        // The options' tab bar: a standalone screen that every tab's screen
        // shows with it. Its controller starts on Sound, before the tabs
        // activate, so that starting selects without switching screens.
        void AddTabBar(LevelFileRecord& level)
        {
            // Marked standalone; the tab screens name this screen in "showScreens" so that it
            // appears with them.
            AddScreen(level, DemoMenuTabBarId, TabBarLayerId, TabBarCameraId, "Options tabs", {{"standalone", "1"}},
                      {Behaviour(LayerBehaviourId(TabBarLayerId), "UiScreenLayerFadeAnimation")});
            // Adds the controller to the layout that AddScreen has just pushed under the tab bar's
            // id; if no layout has that id, the controller is left out without notice.
            for (LayoutRecord& layout : level.layouts)
                if (layout.id == DemoMenuTabBarId)
                    layout.behaviours.push_back(Behaviour(TabControllerId, "UiTabController",
                                                          {{"startTab", Id(DemoMenuSoundTabId)},
                                                           {"activatePriority", "-1"}}));
            for (int i = 0; i < 4; ++i)
            {
                // Each tab is a toggle whose behaviour, at id + 7, switches to its screen;
                // focusDown leads into that screen's first control.
                DemoButton tab = Button(Tabs[i].button, TabBarLayerId, "Tab", Tabs[i].label,
                                        TabWidth * (float(i) - 1.5f), TabY,
                                        {Behaviour(Tabs[i].button + 7, "UiTabButtonBehaviour",
                                                   {{"screen", Id(Tabs[i].screen)}})},
                                        {{"focusDown", Id(Tabs[i].firstControl)}});
                tab.toggle = true;
                tab.width = TabWidth - 4.0f;
                tab.height = TabHeight;
                // Smaller than other labels: four tabs share the width.
                AddMenuButton(level, tab, 14);
            }
            // Back builds the menu again behind a short fade, rather than
            // swapping the main screen in: the tabs keep no other way back
            // to their start, and Options opens on Sound, so a tab left on
            // would show over the wrong screen next time.
            AddMenuButton(level, Button(DemoMenuOptionsBackId, TabBarLayerId, "Back", BackString, 0.0f, BackY,
                                        {Behaviour(DemoMenuOptionsBackId + 7, "UiLoadLevelBehaviour",
                                                   {{"level", Id(DemoMenuLevelId)},
                                                    {"fadeOutTime", "0.15"},
                                                    {"fadeInTime", "0.15"}})},
                                        {{"backButton", "1"}}));
        }

        // A tab's screen: shown with the tab bar, fading in and out as tabs
        // switch.
        void AddTabScreen(LevelFileRecord& level, uint64_t layoutId, uint64_t layerId, uint64_t cameraId,
                          const char* name, uint64_t focus)
        {
            // Every tab screen shows the tab bar with it and focuses the control it is given.
            AddScreen(level, layoutId, layerId, cameraId, name,
                      {{"showScreens", Id(DemoMenuTabBarId)}, {"focusInitial", Id(focus)}},
                      {Behaviour(LayerBehaviourId(layerId), "UiScreenLayerFadeAnimation")});
            // The backdrop's id comes from the layout id as layoutId * 100 + 90, so each tab
            // screen gets its own backdrop as long as the layout ids differ.
            AddBackdrop(level, layerId, layoutId * 100 + 90, {{"z", "-1"}});
        }

        void AddSoundScreen(LevelFileRecord& level)
        {
            AddTabScreen(level, DemoMenuSoundScreenId, SoundLayerId, SoundCameraId, "Sound", DemoMenuSoundToggleId);
            // The toggle's own behaviour, at id + 7, plays "win" or "death" on switching;
            // UiToggleButtonSoundBehaviour, at id + 8, adds "jump" or "land".
            DemoButton sound = Button(DemoMenuSoundToggleId, SoundLayerId, "Sound", SoundString, 0.0f, 50.0f,
                                      {Behaviour(DemoMenuSoundToggleId + 7, "ToggleSoundBehaviour",
                                                 {{"toggleOnSound", "win"}, {"toggleOffSound", "death"}}),
                                       Behaviour(DemoMenuSoundToggleId + 8, "UiToggleButtonSoundBehaviour",
                                                 {{"onToggledOn", "jump"}, {"onToggledOff", "land"}})},
                                      {{"focusUp", Id(DemoMenuSoundTabId)}});
            sound.toggle = true;
            AddMenuButton(level, sound);
            // Music sits at y 6, 44 below Sound; its focusDown leads to the tab bar's Back, and it
            // plays no sound on being toggled off.
            DemoButton music = Button(DemoMenuMusicToggleId, SoundLayerId, "Music", MusicString, 0.0f, 6.0f,
                                      {Behaviour(DemoMenuMusicToggleId + 7, "ToggleMusicBehaviour",
                                                 {{"toggleOnSound", "win"}, {"toggleOffSound", "land"}}),
                                       Behaviour(DemoMenuMusicToggleId + 8, "UiToggleButtonSoundBehaviour",
                                                 {{"onToggledOn", "jump"}})},
                                      {{"focusDown", Id(DemoMenuOptionsBackId)}});
            music.toggle = true;
            AddMenuButton(level, music);
        }

        void AddGraphicsScreen(LevelFileRecord& level)
        {
            AddTabScreen(level, DemoMenuGraphicsScreenId, GraphicsLayerId, GraphicsCameraId, "Graphics",
                         DemoMenuResolutionId);
            // Each option is a text button, and its engine behaviour at id + 5 writes the current
            // choice into the label; the behaviour's name also serves as the object's name.
            const std::pair<uint64_t, const char*> options[] = {
                {DemoMenuResolutionId, "UiGraphicsResolutionButton"},
                {DemoMenuWindowModeId, "UiGraphicsWindowModeButton"},
                {DemoMenuAaId, "UiGraphicsAaModeButton"},
                {DemoMenuVsyncId, "UiGraphicsVsyncModeButton"}};
            // Rows sit at y 72, 36, 0 and -36, each 300 by 30. After the loop y is -72, so Apply
            // sits 8 lower, at -80.
            float y = 72.0f;
            for (const auto& [id, behaviour] : options)
            {
                Properties focus;
                // Only the first option names its neighbour above, the Graphics tab.
                if (id == DemoMenuResolutionId)
                    focus.push_back({"focusUp", Id(DemoMenuGraphicsTabId)});
                AddTextButton(level, id, GraphicsLayerId, behaviour, 0.0f, y, 300.0f, 30.0f, focus,
                              {Behaviour(id + 5, behaviour)});
                y -= 36.0f;
            }
            // Apply's focusDown leads to the tab bar's Back, closing the screen's column of focus.
            DemoButton apply = Button(DemoMenuApplyId, GraphicsLayerId, "Apply", ApplyString, 0.0f, y - 8.0f,
                                      {Behaviour(DemoMenuApplyId + 7, "UiGraphicsApplyButton")},
                                      {{"focusDown", Id(DemoMenuOptionsBackId)}});
            AddMenuButton(level, apply);
        }

        void AddLanguageScreen(LevelFileRecord& level)
        {
            AddTabScreen(level, DemoMenuLanguageScreenId, LanguageLayerId, LanguageCameraId, "Language",
                         DemoMenuEnglishId);
            // The two language buttons sit at y 50 and 6, like Sound and Music; each caller
            // behaviour selects "en" or "de".
            AddMenuButton(level, Button(DemoMenuEnglishId, LanguageLayerId, "English", EnglishString, 0.0f, 50.0f,
                                    {Behaviour(DemoMenuEnglishId + 7, "UiLanguageChangeButton", {{"language", "en"}})},
                                    {{"focusUp", Id(DemoMenuLanguageTabId)}}));
            AddMenuButton(level, Button(DemoMenuGermanId, LanguageLayerId, "Deutsch", GermanString, 0.0f, 6.0f,
                                    {Behaviour(DemoMenuGermanId + 7, "UiLanguageChangeButton", {{"language", "de"}})},
                                    {{"focusDown", Id(DemoMenuOptionsBackId)}}));
        }

        void AddControlsScreen(LevelFileRecord& level)
        {
            AddTabScreen(level, DemoMenuControlsScreenId, ControlsLayerId, ControlsCameraId, "Controls",
                         DemoMenuKeySlotId(0, 0));
            // Eight rows run from y 78 down in steps of 24, the last at -90; the action labels
            // stand at x -120 with ids 8000 to 8007.
            const float top = 78.0f, step = 24.0f;
            for (int action = 0; action < 8; ++action)
            {
                const float y = top - step * float(action);
                AddText(level, ControlsLayerId, 8000 + uint64_t(action), "Action", ActionStrings[action], -120.0f, y,
                        14, DemoMenuTextColour);
                // Two key slots per action, at x 10 and 130, each 112 wide, which leaves 8 between
                // them.
                for (int slot = 0; slot < 2; ++slot)
                {
                    // AddTextButton uses id through id + 4, and this loop adds id + 5 and id + 6,
                    // so the slot ids DemoMenuKeySlotId gives must lie at least 7 apart.
                    const uint64_t id = DemoMenuKeySlotId(action, slot);
                    // "key" names the action and "index" picks one of its two slots; both
                    // behaviours receive them, and the press behaviour also gets the screen shown
                    // while it waits.
                    const Properties slotProperties = {{"key", DemoMenuActions[action]}, {"index", Id(slot)}};
                    Properties button;
                    // Only the first and last rows name focus neighbours: up to the Controls tab,
                    // and down to Back.
                    if (action == 0)
                        button.push_back({"focusUp", Id(DemoMenuControlsTabId)});
                    if (action == 7)
                        button.push_back({"focusDown", Id(DemoMenuOptionsBackId)});
                    Properties press = slotProperties;
                    press.push_back({"helpScreen", Id(DemoMenuPressKeyScreenId)});
                    AddTextButton(level, id, ControlsLayerId, "Key slot", 10.0f + 120.0f * float(slot), y, 112.0f,
                                  20.0f, button,
                                  {Behaviour(id + 5, "UiControlsKeyButton", press),
                                   Behaviour(id + 6, "UiControlsKeyBehaviour", slotProperties)},
                                  12);
                }
            }
        }

        // Shown while a key slot waits for its key; it hides the tab bar
        // (its Back would take the Escape that cancels) and pauses the rest.
        void AddPressKeyScreen(LevelFileRecord& level)
        {
            // Unlike the tab screens, it names no "showScreens", which is how the tab bar stays
            // out of sight.
            AddScreen(level, DemoMenuPressKeyScreenId, PressKeyLayerId, PressKeyCameraId, "Press a key",
                      {{"pauseOthers", "1"}, {"focusClear", "1"}},
                      {Behaviour(LayerBehaviourId(PressKeyLayerId), "UiScreenLayerFadeAnimation")});
            // Its own backdrop, id 9010, at z -1.
            AddBackdrop(level, PressKeyLayerId, 9010, {{"z", "-1"}});
            // The prompt at y 12, above the hint at -24.
            AddText(level, PressKeyLayerId, DemoMenuPressKeyTextId, "Press a key", PressKeyString, 0.0f, 12.0f, 26,
                    DemoMenuTextColour);
            AddText(level, PressKeyLayerId, DemoMenuPressKeyTextId + 2, "Press a key hint", PressKeyHintString, 0.0f,
                    -24.0f, 14, DemoMenuTextColour);
        }
    }

    // AddMainLayout runs first, since it creates the layout and the sky and fen layers.
    // AddDemoMenuExtras runs last and is given the main screen, its layer and DemoMenuFreeIds for
    // the ids it may take.
    LevelFileRecord DemoMenuLevel()
    {
        LevelFileRecord level;
        AddMainLayout(level);
        AddFocusHighlight(level);
        AddMainScreen(level);
        AddLevelsScreen(level);
        AddTabBar(level);
        AddSoundScreen(level);
        AddGraphicsScreen(level);
        AddLanguageScreen(level);
        AddControlsScreen(level);
        AddPressKeyScreen(level);
        AddDemoMenuExtras(level, {DemoMenuMainScreenId, DemoMenuMainLayerId, DemoMenuFreeIds});
        return level;
    }

    std::vector<DemoString> DemoMenuStrings()
    {
        // Seventeen single strings, followed by the 4 level names and the 8 action names, for 29
        // in all.
        std::vector<DemoString> strings = {PlayString,     LevelsString,   OptionsString,  AboutString,
                                           ExitString,     BackString,     AboutUrl,       SoundString,
                                           MusicString,    GraphicsString, LanguageString, ControlsString,
                                           ApplyString,    EnglishString,  GermanString,   PressKeyString,
                                           PressKeyHintString};
        strings.insert(strings.end(), std::begin(LevelStrings), std::end(LevelStrings));
        strings.insert(strings.end(), std::begin(ActionStrings), std::end(ActionStrings));
        return strings;
    }

    void BuildDemoMenuTextures(const std::filesystem::path& mediaDir)
    {
        // The fen at dusk: a sky darkening upwards over a dark marsh line
        // with pools catching the light.
        constexpr int W = 64, H = 64;
        // A 64 x 64 picture, stretched over the menu's 3200 by 900 quad.
        Canvas fen(W, H);
        for (int y = 0; y < H; ++y)
        {
            // t runs from 0 at row 0 to 1 at row 63. mix blends each channel from the backdrop
            // colour at the top towards (150, 96, 110) at the bottom, truncating: a channel going
            // from 40 to 150 gives 95 at t = 0.5.
            const float t = float(y) / float(H - 1); // 0 at the top
            const auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * t); };
            fen.Fill(0, y, W, y + 1,
                     {mix(DemoBackdropColour.r, 150), mix(DemoBackdropColour.g, 96), mix(DemoBackdropColour.b, 110),
                      255});
        }
        // Rows 52 to 63 are overwritten with the marsh colour, so the gradient shows only in rows
        // 0 to 51.
        fen.Fill(0, 52, W, H, {30, 44, 40, 255});
        // Pools every 16 texels, centred at x 8, 24, 40 and 56 on row 58; each is 10 wide and 3
        // tall.
        for (int x = 0; x < W; x += 16)
            fen.Ellipse(float(x) + 8.0f, 58.0f, 5.0f, 1.5f, {150, 120, 130, 255});
        // Written as the group's only texture, which is index 0 in the main layout's tile set.
        WriteTextureGroupFile(mediaDir / "Texture Groups" / DemoMenuTextureGroup, {fen.Texture()});
    }
}
