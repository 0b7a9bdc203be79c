#pragma once
// What the drawing components' tests share: a program folder whose
// Media/Anims holds the animation sets the test writes, a project and a
// level read from a level sketch, and stepping the level by whole frames.
#include "DataBuilder/AnimationSetWriter.h"
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"
#include "Framework/Assets/Animation.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "TestFolders.h"
#include "ZUtil/TimeStep.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ComponentsTest
{
    namespace DB = Fenmoor::DataBuilder;

    // An animation of frameCount one-tick frames at frameRate frames per
    // second; frame i covers the rectangle (i / 10, 0, i / 10 + 0.5, 1) so
    // that tests can tell the frames apart.
    inline DB::AnimationRecord Frames(uint64_t id, const std::string& name, int32_t frameCount, int32_t frameRate)
    {
        DB::AnimationRecord animation;
        animation.id = id;
        animation.name = name;
        animation.frameRate = frameRate;
        for (int32_t i = 0; i < frameCount; ++i)
        {
            DB::FrameRecord frame;
            const float x0 = static_cast<float>(i) / 10.0f;
            frame.rectangle = {x0, 0.0f, x0 + 0.5f, 1.0f};
            animation.frames.push_back(frame);
        }
        return animation;
    }

    // A white 4 x 4 texture and animation 1, "box", one frame over all of it.
    inline DB::AnimationSetRecord WhiteBoxSet()
    {
        DB::AnimationSetRecord set;
        set.group = DB::InlineGroup({DB::SolidTexture(4, 4, 255, 255, 255, 255)});
        DB::AnimationRecord box = Frames(4, "box", 1, 10);
        box.frames[0].rectangle = {0.0f, 0.0f, 1.0f, 1.0f};
        set.animations = {box};
        return set;
    }

    // One step of the level's update listeners.
    inline ZUtil::TimeStep Step(float seconds) { return ZUtil::TimeStep(seconds, 1, seconds, 1.0f); }

    // Resources below a fresh working folder (runtimes without an
    // application look there), a project and an empty level.
    class LevelFixture
    {
    public:
        LevelFixture() : m_Previous(std::filesystem::current_path()), m_Root(FenmoorTest::MakeTempDir("components"))
        {
            std::filesystem::create_directories(m_Root / "Media" / "Anims");
            std::filesystem::current_path(m_Root);
        }
        ~LevelFixture()
        {
            level.reset();
            project.reset();
            std::filesystem::current_path(m_Previous);
            std::error_code ignored;
            std::filesystem::remove_all(m_Root, ignored);
        }
        LevelFixture(const LevelFixture&) = delete;
        LevelFixture& operator=(const LevelFixture&) = delete;

        // "Hero": "walk" (id 1, 10 frames at 10 per second, 1 s), "five" (id
        // 2, 5 frames at 10 per second), "still" (id 3, frame rate 0), "box"
        // (id 4, one frame over the whole box) and "middle" (id 5, one frame
        // over (0.25, 0, 0.75, 1) showing texture x 0.25 to 0.75), over one
        // 4 x 4 white texture.
        void WriteHeroSet()
        {
            DB::AnimationSetRecord set;
            set.group = DB::InlineGroup({DB::SolidTexture(4, 4, 255, 255, 255, 255)});
            DB::AnimationRecord box = Frames(4, "box", 1, 10);
            box.frames[0].rectangle = {0.0f, 0.0f, 1.0f, 1.0f};
            DB::AnimationRecord middle = Frames(5, "middle", 1, 10);
            middle.frames[0].rectangle = {0.25f, 0.0f, 0.75f, 1.0f};
            middle.frames[0].texCoords = {0.25f, 0.0f, 0.75f, 0.0f, 0.25f, 1.0f, 0.75f, 1.0f};
            set.animations = {Frames(1, "walk", 10, 10), Frames(2, "five", 5, 10), Frames(3, "still", 1, 0), box,
                              middle};
            WriteSet("Hero", set);
        }
        void WriteSet(const std::string& name, const DB::AnimationSetRecord& set)
        {
            DB::WriteAnimationSetFile(m_Root / "Media" / "Anims" / name, set);
        }

        App::Animation* HeroAnimation(const std::string& name)
        {
            App::AnimationSet* set = level->LoadAnimationSet("Hero");
            return set ? set->FindAnimationByName(name) : nullptr;
        }

        // A project of the test's own in place of the empty one (and a new
        // level of it).
        void UseProject(const DB::ProjectRecord& record)
        {
            level.reset();
            project = FenmoorTest::ReadProject(record);
            level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
        }

        // Reads the sketch into the level and runs its set-up calls.
        void Read(const FenmoorTest::LevelSketch& sketch) { sketch.ReadInto(*level); }

        // An object of type typeId playing the "Hero" animation of that id
        // by default.
        static void AddHero(FenmoorTest::LevelSketch& sketch, uint64_t id, uint64_t layerId, uint64_t typeId,
                            uint64_t animationId, DB::Properties properties = {})
        {
            properties.push_back({"defaultAnimation", std::to_string(animationId)});
            sketch.AddInstance(id, layerId, std::move(properties), typeId);
            sketch.instances.back().object.animationSet = "Hero";
        }

        App::InstanceEntity* Instance(uint64_t id)
        {
            return level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(id));
        }

        FenmoorTest::RegistryReset registry;
        std::filesystem::path m_Previous;
        std::filesystem::path m_Root;
        std::unique_ptr<App::ProjectRuntime> project = FenmoorTest::ReadProject(DB::ProjectRecord());
        std::unique_ptr<App::LevelRuntime> level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
    };
}
