#pragma once
// The built demo driven as a player drives it: window events through the
// frame loop into a running game, which advances in fixed 1/60 s steps; what
// the levels hold read back by id, and what the user sees read back as
// pixels of the frames the game draws.
//
// A game holder derives from it and calls Drive once its platform session
// runs an application, and StopDriving before that application goes;
// DemoFirstLevelTest is the fixture of tests that begin in the first level.
#include "DataBuilder/DemoCanvas.h"
#include "Framework/Runtime/MemObjectWeakRef.h"
#include "GameRig.h"
#include "Platform/FrameLoop.h"
#include "Platform/PlatformSession.h"

#include <SFML/Window/Event.hpp>
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace App
{
    class InstanceEntity;
    class LevelLayerEntity;
    class LevelLayoutEntity;
    class LevelRuntime;
    class ProjectRuntime;
    class UiScreenManager;
}

namespace GameTest
{
    class DemoGameRig
    {
    public:
        using Rgb = Fenmoor::DataBuilder::Rgba8;

        // A frame loop over the session's window of width x height pixels,
        // which takes the focus: another test's window on the same display
        // may hold it.
        void Drive(Fenmoor::Platform::PlatformSession& session, uint32_t width, uint32_t height);
        void StopDriving() { m_Loop.reset(); }

        // Updates of 1/60 s; after each, m_EachFrame when set.
        void Frames(int count);
        // Frames until done says so; false when it never did within limit.
        bool FramesUntil(const std::function<bool()>& done, int limit = 600);

        void Key(sf::Event::EventType type, sf::Keyboard::Key code);
        void Press(sf::Keyboard::Key code) { Key(sf::Event::KeyPressed, code); }
        void Release(sf::Keyboard::Key code) { Key(sf::Event::KeyReleased, code); }
        // One frame with the key down, then up, then framesAfter frames.
        void Tap(sf::Keyboard::Key code, int framesAfter = 1);

        // Where a point of a layer is in the window (pixels, y down, as the
        // window reports the mouse).
        sf::Vector2i WindowPoint(const App::LevelLayerEntity* layer, const b2Vec2& world) const;
        sf::Vector2i WindowPoint(const App::InstanceEntity* object) const;
        void Mouse(sf::Event::EventType type, sf::Vector2i at);
        // A left press at the point in one frame, its release in the next.
        void ClickAt(sf::Vector2i at);
        // A click on the object's centre as a player's: the pointer moves
        // there first.
        void Click(uint64_t id);

        // The current frame drawn as the game draws it, into the window's
        // back buffer, where the pixel reads below find it.
        void Draw();
        // The frame drawn last within the window rectangle (GL pixels,
        // bottom-left origin), clamped to the window; RGBA rows.
        std::vector<uint8_t> Pixels(int x0, int y0, int x1, int y1, int& w, int& h) const;
        // A box of the layer (world units) or the object's box in the window
        // (GL pixels), unclamped.
        static b2AABB ScreenBox(const App::LevelLayerEntity* layer, const b2AABB& box);
        static b2AABB ScreenBox(const App::InstanceEntity* object);
        b2AABB Window() const;
        static bool Near(const uint8_t* p, Rgb colour, int within = 3);
        // Pixels of the colour within the screen box grown by margin pixels.
        int CountIn(const b2AABB& box, Rgb colour, int margin = 0, int within = 3) const;

        static App::ProjectRuntime* Project();
        static App::LevelRuntime* Level();
        static App::InstanceEntity* Object(uint64_t id);
        static App::LevelLayoutEntity* Layout(uint64_t id);
        static App::LevelLayerEntity* Layer(uint64_t id);
        static bool Shown(uint64_t layout);
        // The name of the current level; empty without one.
        static std::string LevelName();
        // The animation the object's sprite shows; empty for none.
        static std::string AnimationShown(const App::InstanceEntity* object);
        static App::UiScreenManager* Manager();
        // No fade between levels covers the level any more.
        static bool FadedIn();
        // No fade under way, or none that covers the level.
        static bool NoFade();
        // Loads the level at once, not through the levels before it: the
        // game starts on its start-up level.
        static void LoadLevel(uint64_t id);

    protected:
        std::function<void()> m_EachFrame;

    private:
        Fenmoor::Platform::PlatformSession* m_Session = nullptr;
        std::unique_ptr<Fenmoor::Platform::FrameLoop> m_Loop;
        uint32_t m_Width = 0, m_Height = 0;
    };

    // Whether the level current when this was made has been deleted and
    // another one built since. The level is known by a weak reference to its
    // main layout, which dies with it, not by its address: the next level is
    // often built where the allocator has just freed the last one.
    class LevelReplaced
    {
    public:
        LevelReplaced();
        // False while that level lives, and when there was none.
        bool operator()() const;

    private:
        App::WeakRef<App::LevelLayoutEntity> m_MainLayout;
        bool m_Noted = false;
    };

    // A window's shape: its size and a name for the test's title.
    struct DemoWindowShape
    {
        uint32_t width, height;
        const char* name;
    };
    // 4:3 at UI scale 1.5 (a view of 427 x 320 world units, less than the
    // first level's 650 x 400) and 16:9 at UI scale 1 (640 x 360).
    inline const DemoWindowShape DemoWindowShapes[] = {{640, 480, "FourByThree"}, {640, 360, "SixteenByNine"}};

    // A fresh game (GameRig) in a window of the parameter's shape, begun in
    // the demo's first level, which was loaded one frame ago. A fixture
    // deriving from it calls its SetUp first and stops when it skipped.
    class DemoFirstLevelTest : public testing::TestWithParam<DemoWindowShape>, public DemoGameRig
    {
    protected:
        void SetUp() override;
        void TearDown() override;

        std::unique_ptr<GameRig> m_Rig;
    };
}
