#pragma once
// The gameplay tests' scene: a 32 x 32 player character on ground polylines
// (flat by default), with whatever objects a test adds, in a level file of
// the data builder's read by the level runtime and stepped in fixed 1/60 s
// frames, driven by a scripted input that holds the keys a test sets.
#include "GameplayLevel.h"
#include "TestFolders.h"

#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/PlayerDataRules.h"
#include "DataBuilder/TextureGroupWriter.h"
#include "Framework/Assets/Animation.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"

#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Game/Behaviours/IPlayerInput.h"
#include "Game/Behaviours/Player.h"
#include "ZUtil/TimeStep.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>
#include <string>

namespace FenmoorTest
{
    // The keys a test holds, answered as the user's input would be.
    class ScriptedInput : public App::BehaviourComponent<App::InstanceEntity>, public App::IPlayerInput
    {
    public:
        ScriptedInput(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
        }

        int32_t GetHorizontalDirection() override { return right ? 1 : (left ? -1 : 0); }
        bool IsJumpHeld() override { return up; }
        // Pressed in this frame: a test sets it for one frame.
        bool WasActionPressed() override { return action; }

        bool left = false;
        bool right = false;
        bool up = false;
        bool action = false;
    };

    // An animation set of one solid colour: the named animations, one frame
    // each, at 10 frames a second.
    inline void WriteSolidAnimationSet(const std::filesystem::path& file, uint8_t r, uint8_t g, uint8_t b,
                                       std::initializer_list<const char*> names)
    {
        DB::AnimationSetRecord set;
        set.group = DB::InlineGroup({DB::SolidTexture(4, 4, r, g, b, 255)});
        uint64_t id = 1;
        for (const char* name : names)
        {
            DB::AnimationRecord animation;
            animation.id = id++;
            animation.name = name;
            animation.frameRate = 10;
            animation.frames.resize(1);
            animation.frames[0].rectangle = {0.0f, 0.0f, 1.0f, 1.0f};
            set.animations.push_back(animation);
        }
        DB::WriteAnimationSetFile(file, set);
    }

    // Runtimes without an application read their files below the working
    // folder: a fresh one holding the character's animation set "Hero" with
    // "idle", "run" and "jump" (one frame each), for the scene's life.
    class HeroMedia
    {
    public:
        HeroMedia() : m_Previous(std::filesystem::current_path()), m_Root(FenmoorTest::MakeTempDir("player"))
        {
            std::filesystem::create_directories(m_Root / "Media" / "Anims");
            WriteSolidAnimationSet(m_Root / "Media" / "Anims" / "Hero", 255, 255, 255, {"idle", "run", "jump"});
            std::filesystem::current_path(m_Root);
        }
        ~HeroMedia()
        {
            std::filesystem::current_path(m_Previous);
            std::error_code ignored;
            std::filesystem::remove_all(m_Root, ignored);
        }
        HeroMedia(const HeroMedia&) = delete;
        HeroMedia& operator=(const HeroMedia&) = delete;

    private:
        std::filesystem::path m_Previous;
        std::filesystem::path m_Root;
    };

    struct PlayerScene
    {
        static constexpr float Frame = 1.0f / 60.0f;
        static constexpr uint64_t Layout = 10;
        static constexpr uint64_t Layer = 20;
        static constexpr uint64_t Hero = 30;
        static constexpr float GroundY = 100.0f;
        static constexpr float StartX = 200.0f;

        explicit PlayerScene(DB::Properties player = DefaultJump(), DB::Properties layout = {})
        {
            App::BehaviourComponentRegistry::Get().Register(
                "ScriptedInput", App::CreateBehaviourComponentFactory<App::InstanceEntity, ScriptedInput>());
            sketch.AddLayout(Layout, std::move(layout));
            sketch.AddLayer(Layer, Layout);
            // The ground, from far left to far right.
            sketch.collisionShapes.push_back(
                {1, 40, false, {{-4000, static_cast<int32_t>(GroundY)}, {4000, static_cast<int32_t>(GroundY)}}});
            sketch.AddInstance(Hero, Layer,
                               DB::PlayerBodyProperties(StartX, GroundY + 16.0f, {{"width", "32"}, {"height", "32"}}), 1);
            sketch.instances.back().object.animationSet = "Hero";
            sketch.instances.back().object.behaviours = {Behaviour(31, "Player", std::move(player)),
                                                         Behaviour(32, "ScriptedInput")};
        }

        static DB::Properties DefaultJump()
        {
            return {{"jumpHeight", "100"}, {"maxJumpWidth", "200"}, {"throwHeight", "60"}, {"throwXDistance", "120"}};
        }

        // An object of size width x height centred at (x, y) on the
        // character's layer, with more properties and behaviours.
        void AddObject(uint64_t id, float x, float y, float width, float height, DB::Properties properties = {},
                       uint64_t typeId = 0, std::vector<DB::BehaviourRecord> behaviours = {})
        {
            properties.insert(properties.end(), {{"x", std::to_string(x)},
                                                 {"y", std::to_string(y)},
                                                 {"width", std::to_string(width)},
                                                 {"height", std::to_string(height)}});
            sketch.AddInstance(id, Layer, std::move(properties), typeId);
            sketch.instances.back().object.behaviours = std::move(behaviours);
        }

        App::InstanceEntity* Object(uint64_t id) const
        {
            for (const auto& entry : level->GetInstancesByLayer())
                if (entry.second->GetId().GetValue() == id)
                    return entry.second;
            return nullptr;
        }

        // Changes one of the character's own properties.
        void SetHeroProperty(const std::string& name, const std::string& value)
        {
            for (DB::Property& property : sketch.instances.front().object.properties)
                if (property.name == name)
                    property.value = value;
        }

        // Ground polylines in place of the flat ground.
        void SetGround(std::vector<std::vector<std::array<int32_t, 2>>> polylines)
        {
            sketch.collisionShapes.clear();
            uint64_t id = 40;
            for (auto& points : polylines)
                sketch.collisionShapes.push_back({1, id++, false, std::move(points)});
        }

        // The level's restrictions, on its main layout.
        void Restrict(DB::Properties flags)
        {
            sketch.layouts.front().behaviours.push_back(Behaviour(11, "LevelRestrictions", std::move(flags)));
        }

        ~PlayerScene() { level.reset(); }

        // Reads the level, runs its set-up and lets the character settle on
        // the ground.
        void Load(int settleFrames = 30)
        {
            level = fixture.Load(sketch);
            hero = Object(Hero);
            player = hero->FindComponent<App::Player>();
            input = hero->FindComponent<ScriptedInput>();
            Update(settleFrames);
        }

        void Update(int frames = 1)
        {
            for (int i = 0; i < frames; ++i)
                level->Update(ZUtil::TimeStep(Frame, 1, Frame, 1.0f));
        }

        float X() const { return hero->GetX(); }
        // Height of the character's bottom above the ground.
        float Height() const { return hero->GetY() - 16.0f - GroundY; }
        b2Vec2 Velocity() const { return hero->GetPhysicsComponent()->GetLinearVelocity(); }
        // The name of the animation the sprite shows; empty for none.
        std::string Shown() const
        {
            const App::AnimationInstance* shown = hero->GetSpriteComponent()->GetAnimationInstance();
            return shown && shown->GetAnimation() ? shown->GetAnimation()->GetName() : std::string();
        }

        HeroMedia media;
        GameplayLevel fixture;
        FenmoorTest::LevelSketch sketch;
        std::unique_ptr<App::LevelRuntime> level;
        App::InstanceEntity* hero = nullptr;
        App::Player* player = nullptr;
        ScriptedInput* input = nullptr;
    };
}
