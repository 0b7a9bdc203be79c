/*
 * Adds the title menu and its two sub-screens to the demo level. AddDemoTitle puts a
 * UiScreenManager and a UiInitialScreenBehaviour, which opens the title screen, on the level's
 * layout 10, then the focus highlight and the three screens, each a layout made by AddScreen with
 * its own camera, layers, texts and buttons. From the title, Play pops it with its own layer
 * animations, How to play is pushed with a swipe and Credits with an edge slide from the right;
 * each Back pops the same way it came. DemoTitleStrings lists every keyed text these screens use,
 * for the string tables.
 */
#include "DataBuilder/DemoTitle.h"

#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoUi.h"

#include <string>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // The level's existing main layout, which receives the screen manager; 12 and 13 are the
        // manager's and the initial screen behaviour's ids.
        constexpr uint64_t MainLayoutId = 10;
        constexpr uint64_t ManagerId = 12, InitialScreenId = 13;
        // Each screen gets a camera of its own, handed to AddScreen.
        constexpr uint64_t TitleCameraId = 2001, HowToPlayCameraId = 2401, CreditsCameraId = 2501;

        // Screen transitions by number: the screens' own layer animations,
        // a swipe, an edge slide from the right.
        constexpr const char* OwnAnimations = "-1";
        constexpr const char* Swipe = "1";
        constexpr const char* EdgeFromRight = "3";

        // BACK and PREVIOUS share the German word but keep separate keys, so AddDemoStrings adds
        // both.
        const DemoString PlayString{"PLAY", "Play", "Spielen"};
        const DemoString HowToPlayString{"HOW_TO_PLAY", "How to play", "Spielanleitung"};
        const DemoString CreditsString{"CREDITS", "Credits", "Mitwirkende"};
        const DemoString BackString{"BACK", "Back", "Zur\xC3\xBC" "ck"};
        const DemoString PreviousString{"PREVIOUS", "Previous", "Zur\xC3\xBC" "ck"};
        const DemoString NextString{"NEXT", "Next", "Weiter"};

        // Each page of "How to play": a few short lines.
        const DemoString PageLines[DemoHowToPlayPageCount][3] = {
            {{"HOW_TO_PLAY_WALK_1", "Walk with A and D or the arrows,", "Laufe mit A und D oder den Pfeilen,"},
             {"HOW_TO_PLAY_WALK_2", "jump with W or the up arrow.", "springe mit W oder Pfeil nach oben."},
             {"HOW_TO_PLAY_WALK_3", "Q starts the level again.", "Q startet das Level neu."}},
            {{"HOW_TO_PLAY_CRATES_1", "Stand by a crate, press E to grab it,", "Dr\xC3\xBC" "cke E an einer Kiste, um sie zu greifen,"},
             {"HOW_TO_PLAY_CRATES_2", "carry it where you go", "trage sie mit dir"},
             {"HOW_TO_PLAY_CRATES_3", "and press E again to throw it.", "und wirf sie mit E wieder."}},
            {{"HOW_TO_PLAY_DOORS_1", "Open doors lead on;", "Offene T\xC3\xBC" "ren f\xC3\xBC" "hren weiter;"},
             {"HOW_TO_PLAY_DOORS_2", "not every door is what it seems.", "nicht jede T\xC3\xBC" "r ist, was sie scheint."},
             {"HOW_TO_PLAY_DOORS_3", "Escape brings you back here.", "Escape bringt dich hierher zur\xC3\xBC" "ck."}},
        };

        // The credits, longer than their window: they scroll. A line
        // without key is a gap.
        const DemoString CreditLines[] = {
            {"CREDITS_GAME", "Fenmoor", "Fenmoor"},
            {"CREDITS_DEMO", "A demo of its engine", "Eine Vorf\xC3\xBC" "hrung seiner Engine"},
            {"", "", ""},
            {"CREDITS_CODE_HEADING", "Code", "Programmierung"},
            {"CREDITS_CODE", "The Fenmoor developers", "Die Fenmoor-Entwickler"},
            {"", "", ""},
            {"CREDITS_ART_HEADING", "Pictures and sounds", "Bilder und T\xC3\xB6" "ne"},
            {"CREDITS_ART", "Drawn and made in code", "Im Code gezeichnet und erzeugt"},
            {"", "", ""},
            {"CREDITS_THANKS_HEADING", "Built with", "Gebaut mit"},
            {"CREDITS_BOX2D", "Box2D", "Box2D"},
            {"CREDITS_SFML", "SFML", "SFML"},
            {"CREDITS_FREETYPE", "FreeType", "FreeType"},
            {"CREDITS_OPENAL", "OpenAL Soft", "OpenAL Soft"},
            {"CREDITS_SQLCIPHER", "SQLCipher", "SQLCipher"},
            {"CREDITS_EPOXY", "libepoxy", "libepoxy"},
            {"CREDITS_BOOST", "Boost", "Boost"},
            {"", "", ""},
            {"CREDITS_PLAYERS_HEADING", "And you", "Und du"},
            {"CREDITS_PLAYERS", "Thank you for playing", "Danke f\xC3\xBC" "rs Spielen"},
        };
        // Each credit entry, gaps included, takes 22 units: the twenty entries span 440.
        constexpr float CreditLineSpacing = 22.0f;

        // The title text sits above the column of buttons, the flair
        // behind it; all of it within 400 x 300 units, the least a window
        // shows of a screen (4:3 at twice the pixel size).
        constexpr float TitleY = 80.0f;
        constexpr float FlairSize = 136.0f;
        constexpr float FirstButtonY = 8.0f;
        // Buttons go down the column from y 8 in steps of 44: Play at 8, How to play at -36,
        // Credits at -80.
        constexpr float ButtonStep = 44.0f;

        void AddTitleScreen(LevelFileRecord& level)
        {
            // The title asks to pause the other screens and physics and to start with focus on
            // Play; its fade and 60-unit move are the layer's own animations that OwnAnimations
            // selects.
            AddScreen(level, DemoTitleLayoutId, DemoTitleLayerId, TitleCameraId, "Title",
                      {{"pauseOthers", "1"},
                       {"pausePhysics", "1"},
                       {"focusInitial", std::to_string(DemoPlayButtonId)}},
                      {Behaviour(DemoTitleLayerId + 100, "UiScreenLayerFadeAnimation"),
                       Behaviour(DemoTitleLayerId + 101, "UiScreenLayerMoveAnimation", {{"moveY", "60"}})});

            // The flair first: it is drawn behind the title (z 0 under 1).
            InstanceRecord flair;
            flair.object.id = DemoTitleFlairId;
            flair.object.properties = {{"name", "Title flair"},
                                       {"x", "0"},
                                       {"y", std::to_string(TitleY)},
                                       {"width", std::to_string(FlairSize)},
                                       {"height", std::to_string(FlairSize)},
                                       {"z", "0"}};
            // Behaviour ids follow their owner's id: the flair's UiFlairBehaviour is
            // DemoTitleFlairId + 1.
            flair.object.behaviours.push_back(Behaviour(DemoTitleFlairId + 1, "UiFlairBehaviour",
                                                        {{"beamCount", "12"},
                                                         {"startColour", DemoColour(DemoFlairStartColour)},
                                                         {"endColour", DemoColour(DemoFlairEndColour)}}));
            // On the title's layer, the same layer that carries the fade and move animations.
            flair.layerId = DemoTitleLayerId;
            level.instances.push_back(flair);
            AddDirectText(level, DemoTitleLayerId, DemoTitleTextId, "Title text", DemoTitleText, 0.0f, TitleY, 40,
                          DemoTitleColour);

            DemoButton play;
            play.id = DemoPlayButtonId;
            play.layerId = DemoTitleLayerId;
            play.name = "Play";
            play.label = PlayString;
            play.y = FirstButtonY;
            // Id + 7 lies within the block of ten ids each DemoButton takes; Play pops the title
            // screen with its own layer animations rather than pushing another.
            play.behaviours = {Behaviour(DemoPlayButtonId + 7, "UiScreenPopBehaviour", {{"animate", OwnAnimations}})};
            AddButton(level, play);

            // Copied from play so the layer and every unset field carry over; id, name, label, y
            // and behaviours are replaced, and behaviours must be, or the copy would pop the title
            // too.
            DemoButton howTo = play;
            howTo.id = DemoHowToPlayButtonId;
            howTo.name = "How to play";
            howTo.label = HowToPlayString;
            howTo.y = FirstButtonY - ButtonStep;
            howTo.behaviours = {Behaviour(DemoHowToPlayButtonId + 7, "UiScreenPushBehaviour",
                                          {{"screen", std::to_string(DemoHowToPlayLayoutId)}, {"animate", Swipe}})};
            AddButton(level, howTo);

            DemoButton credits = play;
            credits.id = DemoCreditsButtonId;
            credits.name = "Credits";
            credits.label = CreditsString;
            credits.y = FirstButtonY - 2.0f * ButtonStep;
            // Pushes the credits layout; its Back pops with EdgeFromRight too, so it leaves the
            // way it came.
            credits.behaviours = {Behaviour(DemoCreditsButtonId + 7, "UiScreenPushBehaviour",
                                            {{"screen", std::to_string(DemoCreditsLayoutId)},
                                             {"animate", EdgeFromRight}})};
            AddButton(level, credits);
        }

        // A sub-screen's Back: a pop the way the screen came, also at the
        // cancel keys ("backButton": Escape, Tab).
        DemoButton BackButton(uint64_t id, uint64_t layerId, float y, const char* animate)
        {
            // Every Back shares name, label and the backButton flag; only id, layer, height and
            // transition differ.
            DemoButton back;
            back.id = id;
            back.layerId = layerId;
            back.name = "Back";
            back.label = BackString;
            back.y = y;
            back.button = {{"backButton", "1"}};
            // Callers pass the transition the screen was pushed with: Swipe for How to play,
            // EdgeFromRight for the credits.
            back.behaviours = {Behaviour(id + 7, "UiScreenPopBehaviour", {{"animate", animate}})};
            return back;
        }

        void AddHowToPlayScreen(LevelFileRecord& level)
        {
            // Focus starts on Next: on page 0 Previous is hidden, since its step would leave the
            // pages.
            AddScreen(level, DemoHowToPlayLayoutId, DemoHowToPlayLayerId, HowToPlayCameraId, "How to play",
                      {{"pauseOthers", "1"}, {"focusInitial", std::to_string(DemoNextPageButtonId)}}, {});
            // AddScreen made the layout; it is found again by id to add the page controller, whose
            // range runs from 0 to the page count minus one, e.g. 0 to 2 for three pages.
            for (LayoutRecord& layout : level.layouts)
                if (layout.id == DemoHowToPlayLayoutId)
                    layout.behaviours.push_back(Behaviour(DemoHowToPlayLayoutId + 6, "UiMultiPageController",
                                                          {{"pageMin", "0"},
                                                           {"pageMax", std::to_string(DemoHowToPlayPageCount - 1)},
                                                           {"initialPage", "0"}}));
            // The heading sits on the screen's base layer, apart from the page layers, so it stays
            // while the pages slide.
            AddText(level, DemoHowToPlayLayerId, DemoHowToPlayLayoutId * 100, "How to play heading", HowToPlayString,
                    0.0f, 122.0f, 26, DemoTitleColour);

            // The pages: one layer each, sliding with the current page and
            // fading out as it leaves them.
            for (int page = 0; page < DemoHowToPlayPageCount; ++page)
            {
                // Page layers take consecutive ids from DemoHowToPlayFirstPageLayerId, and their
                // two behaviours take the layer id times 100 and that plus 1.
                const uint64_t layerId = DemoHowToPlayFirstPageLayerId + uint64_t(page);
                const std::string p = std::to_string(page);
                // pageFirst and pageLast both set to p tie each layer to exactly one page, for the
                // slide and the fade alike.
                AddScreenLayer(level, DemoHowToPlayLayoutId, layerId, "How to play page",
                               {Behaviour(layerId * 100, "UiPage", {{"pageFirst", p}, {"pageLast", p}}),
                                Behaviour(layerId * 100 + 1, "UiPageFade", {{"pageFirst", p}, {"pageLast", p}})});
                for (int line = 0; line < 3; ++line)
                    AddText(level, layerId, DemoHowToPlayPageTextId + uint64_t(10 * page + line), "How to play text",
                            PageLines[page][line], 0.0f, 70.0f - 24.0f * float(line), 16, DemoTitleColour);
            }

            for (int page = 0; page < DemoHowToPlayPageCount; ++page)
            {
                InstanceRecord dot;
                dot.object.id = DemoPageDotIds[page];
                dot.object.typeId = 1;
                dot.object.animationSet = "PageDot";
                // Dots sit 20 units apart around 0: for pages 0, 1 and 2, x is -20, 0 and 20. They
                // are on the base layer, so they stay put while pages change.
                dot.object.properties = {{"name", "Page dot"},
                                         {"x", std::to_string(20.0f * float(page - 1))},
                                         {"y", std::to_string(DemoPageDotsY)},
                                         {"width", "12"},
                                         {"height", "12"},
                                         {"defaultAnimation", std::to_string(DemoAnimationId::PageDot)}};
                // Each dot's UiPageIndicator is given its own page number; the behaviour id is the
                // dot's id plus 1.
                dot.object.behaviours.push_back(
                    Behaviour(DemoPageDotIds[page] + 1, "UiPageIndicator", {{"page", std::to_string(page)}}));
                dot.layerId = DemoHowToPlayLayerId;
                level.instances.push_back(dot);
            }

            // Previous and Next side by side, Back below them; each page
            // button hides where its step would leave the pages.
            DemoButton previous;
            previous.id = DemoPreviousPageButtonId;
            previous.layerId = DemoHowToPlayLayerId;
            previous.name = "Previous page";
            previous.label = PreviousString;
            // Previous at x -92 and Next at 92, both at y -70, with Back under them at -114.
            previous.x = -92.0f;
            previous.y = -70.0f;
            // Explicit focus links: right to Next and down to Back; Next links left and down, and
            // Back links up to Next.
            previous.button = {{"focusRight", std::to_string(DemoNextPageButtonId)},
                               {"focusDown", std::to_string(DemoHowToPlayBackButtonId)}};
            // move is the page step each button takes: -1 back, +1 on.
            previous.behaviours = {Behaviour(DemoPreviousPageButtonId + 7, "UiPageButton", {{"move", "-1"}})};
            AddButton(level, previous);

            // Copied from previous for layer, y and the rest; focus links and behaviour are
            // replaced so Next steps forward and links back to the left.
            DemoButton next = previous;
            next.id = DemoNextPageButtonId;
            next.name = "Next page";
            next.label = NextString;
            next.x = 92.0f;
            next.button = {{"focusLeft", std::to_string(DemoPreviousPageButtonId)},
                           {"focusDown", std::to_string(DemoHowToPlayBackButtonId)}};
            next.behaviours = {Behaviour(DemoNextPageButtonId + 7, "UiPageButton", {{"move", "1"}})};
            AddButton(level, next);

            DemoButton back = BackButton(DemoHowToPlayBackButtonId, DemoHowToPlayLayerId, -114.0f, Swipe);
            // Added on top of the backButton flag that BackButton sets; Back has no link left or
            // right.
            back.button.push_back({"focusUp", std::to_string(DemoNextPageButtonId)});
            AddButton(level, back);
        }

        void AddCreditsScreen(LevelFileRecord& level)
        {
            // AddScreen's layer serves as the backdrop layer here; the scrolling text, and the
            // heading with Back, get layers of their own below.
            AddScreen(level, DemoCreditsLayoutId, DemoCreditsBackdropLayerId, CreditsCameraId, "Credits",
                      {{"pauseOthers", "1"}, {"focusInitial", std::to_string(DemoCreditsBackButtonId)}}, {});
            // An edge slide moves the screens aside by the incoming one's
            // width, and a popped one stays where it slid to: this width
            // takes the credits off any window's view.
            for (LayoutRecord& layout : level.layouts)
                if (layout.id == DemoCreditsLayoutId)
                    layout.properties.push_back({"width", std::to_string(DemoCreditsWidth)});

            // The backdrop is as tall as whatever window the screen is shown
            // in, and as wide as the screen: it slides with it (fitted
            // sideways too, it would follow the view and cover the title for
            // good once the credits slid away).
            AddBackdrop(level, DemoCreditsBackdropLayerId, DemoCreditsBackdropId,
                        {{"name", "Credits backdrop"}, {"width", std::to_string(DemoCreditsWidth)}}, {{"fitX", "0"}});

            // The lines run down from the top of the scroll layer's content;
            // its window lies between the heading and Back.
            const float count = float(sizeof(CreditLines) / sizeof(CreditLines[0]));
            const float top = DemoCreditsWindowTop;
            // The scroll content runs down from the window's top by 22 units per entry, gaps
            // included: twenty entries give bottom = top - 440.
            const float bottom = top - CreditLineSpacing * count;
            // Lines show only inside x -200 to 200 and the window's y range, with scissor 1
            // clipping what lies outside; scrollFromInput lets input move the content between
            // bottom and top.
            AddScreenLayer(level, DemoCreditsLayoutId, DemoCreditsTextLayerId, "Credits text",
                           {Behaviour(DemoCreditsTextLayerId * 100, "UiVerticalScrollLayer",
                                      {{"screenXMin", "-200"},
                                       {"screenXMax", "200"},
                                       {"screenYMin", std::to_string(DemoCreditsWindowBottom)},
                                       {"screenYMax", std::to_string(DemoCreditsWindowTop)},
                                       {"boundsMin", std::to_string(bottom)},
                                       {"boundsMax", std::to_string(top)},
                                       {"scrollFromInput", "1"},
                                       {"scrollBarColour", DemoColour(DemoPageTextColour)}})},
                           {{"scissor", "1"}});
            // Ids count up only for real lines, so the sixteen texts take DemoCreditsTextId onward
            // with no holes for gaps.
            uint64_t id = DemoCreditsTextId;
            // Each line is centred in its 22-unit slot: the first at top - 11, the next at top -
            // 33.
            float y = top - 0.5f * CreditLineSpacing;
            for (const DemoString& line : CreditLines)
            {
                // An empty key marks a gap: no text is added, but y still moves down a slot.
                if (*line.key)
                    AddText(level, DemoCreditsTextLayerId, id++, "Credits text", line, 0.0f, y, 16, DemoPageTextColour);
                y -= CreditLineSpacing;
            }

            // Heading and Back go on a layer apart from the scroll layer, so they do not scroll
            // with the lines.
            AddScreenLayer(level, DemoCreditsLayoutId, DemoCreditsLayerId, "Credits", {});
            AddText(level, DemoCreditsLayerId, DemoCreditsHeadingId, "Credits heading", CreditsString, 0.0f, 122.0f,
                    26, DemoPageTextColour);
            // Pops with EdgeFromRight, the transition the title's Credits button pushed with.
            AddButton(level, BackButton(DemoCreditsBackButtonId, DemoCreditsLayerId, -114.0f, EdgeFromRight));
        }
    }

    void AddDemoTitle(LevelFileRecord& level)
    {
        // Only a layout with id 10 gets the manager and initial screen; with none, the screens are
        // still added but no initial screen is named.
        for (LayoutRecord& layout : level.layouts)
            if (layout.id == MainLayoutId)
            {
                layout.behaviours.push_back(Behaviour(ManagerId, "UiScreenManager"));
                layout.behaviours.push_back(
                    Behaviour(InitialScreenId, "UiInitialScreenBehaviour", {{"screen", std::to_string(DemoTitleLayoutId)}}));
            }
        AddFocusHighlight(level);
        AddTitleScreen(level);
        AddHowToPlayScreen(level);
        AddCreditsScreen(level);
    }

    std::vector<DemoString> DemoTitleStrings()
    {
        std::vector<DemoString> strings = {PlayString, HowToPlayString, CreditsString,
                                           BackString, PreviousString, NextString};
        for (const auto& page : PageLines)
            strings.insert(strings.end(), std::begin(page), std::end(page));
        // Gap lines have empty keys and are left out, so each listed key is one that a text uses.
        for (const DemoString& line : CreditLines)
            if (*line.key)
                strings.push_back(line);
        return strings;
    }
}
