#pragma once
// The game as it runs, for gameplay tests that need the whole of it: a real
// application over a program folder with the test's project and levels, the
// project runtime started by it, frames of TimeStep(1/60, 1, 1/60, 1), keys
// pressed through Application::OnKeyPressed (the keyboard observers, the
// buffered keyboard, the level's input helper, the player's user input), and
// what the game did read back: objects, the level shown, which levels were
// built when, and every sound played, by whom and in which frame.
//
// The program must link fenmoor_gameplay_rig, whose sound-manager factory
// gives the application a RecordingSoundManager.
#include "FrameworkTestSupport.h"
#include "GameplayLevel.h"
#include "GameplayScene.h"
#include "LevelSketch.h"
#include "RecordingSoundManager.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"

#include "ZUtil/Colour.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FenmoorTest
{
    using Rgba = ZUtil::Colour<unsigned char>;

    // A level of the rig's project: its entry id, its file below
    // "Media/Levels" and what it holds. Its main layout's "name" is what
    // GameplayRig::LevelName reports.
    struct RigLevel
    {
        uint64_t id = 0;
        std::string file;
        LevelSketch sketch;
    };

    // PlayerScene's level for the whole game: main layout 10 named name with
    // the input helper (and layoutProperties), layer 20, flat ground at
    // y 100, and the 32 x 32 character 30 standing on it at x 200 with
    // "Player" (playerProperties) and "PlayerUserInput", animation set
    // "Hero".
    LevelSketch HeroLevel(const std::string& name, DB::Properties playerProperties = PlayerScene::DefaultJump(),
                          DB::Properties layoutProperties = {});

    // The character's three plain animations ("idle", "run", "jump"): one
    // colour each, no carrying, grabbing or throwing animations.
    DB::AnimationSetRecord PlainHeroAnimations();

    // An object of size width x height centred at (x, y) on layer 20.
    void AddRigObject(LevelSketch& sketch, uint64_t id, float x, float y, float width, float height,
                      DB::Properties properties = {}, uint64_t typeId = 0,
                      std::vector<DB::BehaviourRecord> behaviours = {});

    class GameplayRig
    {
    public:
        static constexpr uint64_t Hero = PlayerScene::Hero;
        static constexpr float Frame = 1.0f / 60.0f;

        GameplayRig();
        ~GameplayRig();
        GameplayRig(const GameplayRig&) = delete;
        GameplayRig& operator=(const GameplayRig&) = delete;

        // Sound names the project has a sample for (one short tone each).
        // Change before Start.
        std::vector<std::string> sounds = {"jump", "land", "step", "death", "restart", "win"};
        // The project's classes. Change before Start.
        std::vector<DB::ObjectRecord> classes;
        // Called by Start with the program's "Media" folder once the rig's
        // own files are written: the test's further files (animation sets).
        std::function<void(const std::filesystem::path& media)> beforeStart;
        // The window's size in pixels. Change before Start.
        unsigned windowWidth = 64;
        unsigned windowHeight = 64;
        // The user-data folder; empty: a new one. A second rig given the
        // first one's DataDir() starts where the first one stopped.
        std::filesystem::path dataDir;
        std::filesystem::path DataDir() const { return m_App ? m_App->DataDir() : dataDir; }

        // Writes the project (start level: the first level unless
        // projectProperties name "startLevel"), its levels, the character's
        // animation set and the samples, starts the application and runs
        // settleFrames frames. False without a display (the test should
        // skip) or when the game could not start; the latter also records a
        // failure of the running test, so a test that skips on false still
        // fails when its level does not build.
        bool Start(const std::vector<RigLevel>& levels, DB::Properties projectProperties = {},
                   int settleFrames = 30);

        void Frames(int count = 1);
        // Runs action in the next frame's update pass at key, as a
        // behaviour's update listener would (most run at 0).
        void AtNextUpdate(std::function<void()> action, int32_t key = 0);
        // Draws a frame as the window shows it (the tasks: the level, then
        // the fade) and reads back the pixel at (x, y) of the window,
        // counted from its lower-left corner.
        void Draw();
        Rgba Pixel(int x, int y);
        // Frames run since Start began (the settling frames included).
        int FrameCount() const { return m_Frames; }
        // Frames until done says so; false when it never did within limit.
        template <class Done>
        bool FramesUntil(Done&& done, int limit = 600)
        {
            for (int i = 0; i < limit; ++i)
            {
                if (done())
                    return true;
                Frames(1);
            }
            return done();
        }

        // Keys as the window delivers them, at the time of the next frame.
        void Press(int32_t key);
        void Release(int32_t key);
        // Pointers as the window delivers them (window coordinates, y down;
        // the mouse's left button is pointer 1, its right button pointer 2),
        // at the time of the next frame.
        void PointerPress(uint32_t id, float x, float y);
        void PointerMove(uint32_t id, float x, float y);
        void PointerRelease(uint32_t id, float x, float y);
        void PointerCancel(uint32_t id, float x, float y);
        void Scroll(float delta);
        // Touches as a touch device delivers them, at the time of the next frame.
        void TouchBegin(uint32_t id, float x, float y);
        void TouchMove(uint32_t id, float x, float y);
        void TouchEnd(uint32_t id, float x, float y);
        void TouchCancel(uint32_t id, float x, float y);

        ProjectApp& App() { return *m_App; }
        App::ProjectRuntime* Project() const;
        App::LevelRuntime* Level() const;
        // The main layout's "name" of the level shown; empty without one.
        std::string LevelName() const;
        App::InstanceEntity* Object(uint64_t id) const;
        App::InstanceEntity* HeroObject() const { return Object(Hero); }
        // The name of the animation the object's sprite shows; empty for
        // none (or no such object or sprite).
        std::string Shown(uint64_t id) const;

        // One build of a level: the frame it happened in (counted as
        // FrameCount does) and the level's name.
        struct LevelBuild
        {
            int frame;
            std::string name;
        };
        // Every level built since Start, the start level first.
        const std::vector<LevelBuild>& Builds() const { return m_Builds; }

        // Every sound played since Start.
        const std::vector<SoundPlay>& Sounds() const;
        // The sounds of that name (from any object when object is 0).
        std::vector<SoundPlay> Sounds(const std::string& name, uint64_t object = 0) const;
        // Frames of the sounds of that name.
        std::vector<int> SoundFrames(const std::string& name, uint64_t object = 0) const;

    private:
        void Annotate(SoundPlay& play) const;

        RegistryReset m_Registry;
        std::unique_ptr<ProjectApp> m_App;
        int m_Frames = 0;
        std::vector<LevelBuild> m_Builds;
    };
}
