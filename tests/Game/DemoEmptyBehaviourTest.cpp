// The demo's fourth level played for 600 frames of the same scripted input
// with and without its empty behaviour: every object's position, state
// flags and animation frame and every touching contact are the same in
// each frame.
#include "GameplayScene.h"

#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/DemoTextures.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "TestFolders.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace DB = Fenmoor::DataBuilder;

namespace
{
    // The demo's media (animation sets and their textures) in a fresh
    // working folder for the test's life: runtimes without an application
    // read their files below it.
    class DemoMedia
    {
    public:
        // m_Previous is declared first, so it captures the old working folder before the temporary
        // one is made. The media is written under the new root's Media, and only then does the
        // working folder move there, so later relative reads resolve below it.
        DemoMedia() : m_Previous(std::filesystem::current_path()), m_Root(FenmoorTest::MakeTempDir("demo4"))
        {
            DB::BuildDemoTextures(m_Root / "Media");
            DB::BuildDemoAssets(m_Root / "Media");
            std::filesystem::current_path(m_Root);
        }
        // Restores the old working folder before deleting, so the process is no longer inside the
        // folder it removes; the error_code overload of remove_all reports a failure in `ignored`
        // instead of throwing from a destructor.
        ~DemoMedia()
        {
            std::filesystem::current_path(m_Previous);
            std::error_code ignored;
            std::filesystem::remove_all(m_Root, ignored);
        }
        // Not copyable: each copy would restore the folder and remove the same root.
        DemoMedia(const DemoMedia&) = delete;
        DemoMedia& operator=(const DemoMedia&) = delete;

    private:
        std::filesystem::path m_Previous;
        std::filesystem::path m_Root;
    };

    struct ObjectRecord
    {
        uint64_t id;
        float x, y, angle, scaleX, scaleY;
        int32_t z;
        bool alive, visible, paused;
        int32_t animationFrame;
        float animationTime;

        // Compares all twelve fields with plain ==, floats included, so the two runs must agree
        // exactly, with no tolerance.
        bool operator==(const ObjectRecord& o) const
        {
            return std::tie(id, x, y, angle, scaleX, scaleY, z, alive, visible, paused, animationFrame,
                            animationTime) == std::tie(o.id, o.x, o.y, o.angle, o.scaleX, o.scaleY, o.z, o.alive,
                                                       o.visible, o.paused, o.animationFrame, o.animationTime);
        }
    };

    struct FrameRecord
    {
        std::vector<ObjectRecord> objects;
        // Touching contacts as pairs of object ids (0: the level's ground).
        std::vector<std::pair<uint64_t, uint64_t>> contacts;
    };

    // Snapshots the level after an update: one ObjectRecord per instance in creation order, so
    // index j names the same object in both runs, plus the touching contacts translated from
    // bodies to owner ids.
    FrameRecord Record(App::LevelRuntime& level)
    {
        FrameRecord frame;
        // Bodies name their owner; the level's ground is no object.
        std::map<uintptr_t, uint64_t> ids;
        // Keyed by instance address as an integer, the form Box2D's body user data holds; a body
        // matching no instance, such as the ground's, maps to 0.
        for (const App::InstanceEntity* instance : level.GetInstancesInCreationOrder())
            ids[reinterpret_cast<uintptr_t>(instance)] = instance->GetId().GetValue();
        const auto ownerId = [&](b2Fixture* fixture) {
            const auto found = ids.find(fixture->GetBody()->GetUserData().pointer);
            return found == ids.end() ? uint64_t(0) : found->second;
        };
        for (const App::InstanceEntity* instance : level.GetInstancesInCreationOrder())
        {
            const App::SpriteComponent* sprite = instance->GetSpriteComponent();
            // Objects without a sprite or animation record frame -1 and time 0, so they still
            // compare equal between runs.
            const App::AnimationInstance* shown = sprite ? sprite->GetAnimationInstance() : nullptr;
            frame.objects.push_back({instance->GetId().GetValue(), instance->GetX(), instance->GetY(),
                                     instance->GetAngle(), instance->GetScaleX(), instance->GetScaleY(),
                                     instance->GetZ(), instance->IsAlive(), instance->IsVisible(),
                                     instance->IsPaused(), shown ? shown->GetFrameNumber() : -1,
                                     shown ? shown->GetTime() : 0.0f});
        }
        // Box2D's contact list also holds pairs whose bounding boxes overlap without the shapes
        // touching; only touching ones are kept.
        for (b2Contact* contact = level.GetPhysicsWorld()->GetWorld()->GetContactList(); contact;
             contact = contact->GetNext())
            if (contact->IsTouching())
                frame.contacts.emplace_back(ownerId(contact->GetFixtureA()), ownerId(contact->GetFixtureB()));
        // Sorting makes the comparison independent of the order Box2D keeps its contacts in;
        // duplicate pairs stay.
        std::sort(frame.contacts.begin(), frame.contacts.end());
        return frame;
    }

    struct Playthrough
    {
        std::vector<FrameRecord> frames;
        float furthestX = 0.0f;
        bool heroDied = false;
        int coinsTaken = 0;
    };

    // Right through the coins and over the enemy, back left and right
    // again, jumping now and then; never as far as the spikes or the exit
    // door.
    Playthrough Play(bool withEmpty)
    {
        // Declared first so it is destroyed last: the level and project are gone before the media
        // folder is deleted and the working folder restored.
        DemoMedia media;
        FenmoorTest::RegistryReset registry;
        // Registered under the name the loop below gives every PlayerUserInput behaviour, so the
        // hero's input comes from the fields set each frame.
        App::BehaviourComponentRegistry::Get().Register(
            "ScriptedInput",
            App::CreateBehaviourComponentFactory<App::InstanceEntity, FenmoorTest::ScriptedInput>());
        const std::unique_ptr<App::ProjectRuntime> project = FenmoorTest::ReadProject(DB::DemoProject());

        DB::LevelFileRecord record = DB::DemoLevel4();
        for (DB::InstanceRecord& instance : record.instances)
        {
            auto& behaviours = instance.object.behaviours;
            for (DB::BehaviourRecord& behaviour : behaviours)
                if (behaviour.name == "PlayerUserInput")
                    behaviour.name = "ScriptedInput";
            // Only the run without it differs: erase–remove drops every EmptyBehaviour entry from
            // each instance.
            if (!withEmpty)
                behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(),
                                                [](const DB::BehaviourRecord& b) { return b.name == "EmptyBehaviour"; }),
                                 behaviours.end());
        }
        const std::vector<char> bytes = DB::LevelFileBytes(record);
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        auto level = std::make_unique<App::LevelRuntime>(nullptr, project.get(), *reader);
        level->StartDeferredCalls();
        App::InstanceEntity* hero = nullptr;
        for (App::InstanceEntity* instance : level->GetInstancesInCreationOrder())
            if (instance->GetId().GetValue() == DB::DemoHeroId)
                hero = instance;
        // With no hero an empty Playthrough is returned, which then fails the 600-frame size check
        // in the test.
        EXPECT_NE(hero, nullptr);
        if (!hero)
            return {};
        auto* input = hero->FindComponent<FenmoorTest::ScriptedInput>();

        Playthrough run;
        // Right is held in frames 30–119 and 260–319, left in 150–199, up whenever frame % 80 is
        // 60–69; e.g. frame 145: 145 % 80 = 65, so only up is pressed.
        for (int frame = 0; frame < 600; ++frame)
        {
            input->right = (frame >= 30 && frame < 120) || (frame >= 260 && frame < 320);
            input->left = frame >= 150 && frame < 200;
            input->up = frame % 80 >= 60 && frame % 80 < 70;
            level->Update(ZUtil::TimeStep(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f));
            run.frames.push_back(Record(*level));
            run.furthestX = std::max(run.furthestX, hero->GetX());
            run.heroDied = run.heroDied || !hero->IsAlive();
        }
        // A coin counts when its instance is still listed but no longer alive; the bool adds 0 or
        // 1.
        for (App::InstanceEntity* instance : level->GetInstancesInCreationOrder())
            for (uint64_t coin : DB::DemoCoinIds)
                run.coinsTaken += instance->GetId().GetValue() == coin && !instance->IsAlive();
        return run;
    }
}

TEST(DemoEmptyBehaviourTest, TheFourthLevelPlaysTheSameWithAndWithoutItsEmptyBehaviour)
{
    const Playthrough without = Play(false);
    const Playthrough with = Play(true);
    ASSERT_EQ(with.frames.size(), 600u);
    ASSERT_EQ(with.frames.size(), without.frames.size());
    for (std::size_t i = 0; i < with.frames.size(); ++i)
    {
        SCOPED_TRACE(i);
        const FrameRecord& a = with.frames[i];
        const FrameRecord& b = without.frames[i];
        ASSERT_EQ(a.objects.size(), b.objects.size());
        for (std::size_t j = 0; j < a.objects.size(); ++j)
            EXPECT_TRUE(a.objects[j] == b.objects[j]) << "object " << a.objects[j].id;
        EXPECT_EQ(a.contacts, b.contacts);
        // Stops after the first frame with any failure, so one divergence is reported once rather
        // than in every later frame.
        if (::testing::Test::HasFailure())
            break;
    }
    // The character went through coins, over the enemy and back: the
    // comparison means something.
    EXPECT_GT(without.furthestX, DB::DemoEnemy.right);
    EXPECT_LT(without.furthestX, DB::DemoExitDoor.left - 16.0f);
    EXPECT_GE(without.coinsTaken, 1);
    EXPECT_FALSE(without.heroDied);
}
