/*
 * Runs the whole game for gameplay tests: Start turns the test's levels into a project record,
 * writes its level files, the hero's animation set and one tone per sound into a ProjectApp
 * program folder, then starts the application. After that the rig steps frames, sends input
 * stamped with the time of m_Frames * Frame, and reads the running project back. A file-local
 * behaviour, LevelBuildMark, is added to every level's main layout and reports each build,
 * restarts included, through s_OnLevelBuilt into m_Builds. Sounds come from the
 * RecordingSoundManager, and Annotate stamps each one with its frame and the object at its
 * position. The frame, input, draw and App calls dereference m_App, so they need a Start that got
 * as far as making it.
 */
#include "GameplayRig.h"

#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/PlayerDataRules.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Assets/Animation.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/FrameworkHooks.h"
#include "WavWriter.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace FenmoorTest
{
    // The character's three plain animations: orange standing, orange
    // and amber in turn running, red in the air (no carrying, grabbing
    // or throwing animations, so that none holds the animation choice).
    DB::AnimationSetRecord PlainHeroAnimations()
    {
        // The group's textures are indexed 0, 1 and 2 in this order, and the frames below refer to
        // them by those indexes.
        DB::AnimationSetRecord set;
        set.group = DB::InlineGroup({DB::SolidTexture(8, 8, 240, 140, 30, 255),
                                     DB::SolidTexture(8, 8, 250, 200, 40, 255),
                                     DB::SolidTexture(8, 8, 220, 50, 40, 255)});
        // Builds one animation at 8 frames a second with one frame per listed texture index; for
        // example, "run" with {0, 1} alternates orange and amber.
        const auto animation = [](uint64_t id, const char* name, std::vector<int32_t> textures) {
            DB::AnimationRecord record;
            record.id = id;
            record.name = name;
            record.frameRate = 8;
            for (int32_t texture : textures)
            {
                DB::FrameRecord frame;
                frame.texture = texture;
                record.frames.push_back(frame);
            }
            return record;
        };
        set.animations = {animation(1101, "idle", {0}), animation(1102, "run", {0, 1}),
                          animation(1103, "jump", {2})};
        return set;
    }

    namespace
    {
        // The id of the LevelBuildMark behaviour record that Start appends to each level's main
        // layout.
        constexpr uint64_t MarkBehaviourId = 19;

        // On every level's main layout: tells the rig that a level is being
        // built, so that a restart of the same level counts as a new build.
        std::function<void(const std::string&)> s_OnLevelBuilt;

        // Reports when it is constructed, which happens as the layout is built; the layout's
        // "name" property is passed on, or an empty string when the layout has none.
        class LevelBuildMark : public App::BehaviourComponent<App::LevelLayoutEntity>
        {
        public:
            LevelBuildMark(App::Runtime* runtime, App::LevelLayoutEntity* owner, App::SharedBehaviourData* data)
                : BehaviourComponent<App::LevelLayoutEntity>(runtime, owner, data)
            {
                // The callback is null before Start and after the rig's destructor, so a level
                // built outside a running rig reports nothing.
                if (s_OnLevelBuilt)
                    s_OnLevelBuilt(owner->GetProperties()->GetString("name", ""));
            }
        };
    }

    LevelSketch HeroLevel(const std::string& name, DB::Properties playerProperties, DB::Properties layoutProperties)
    {
        LevelSketch sketch;
        // The name goes first among the layout's properties; LevelName and the build record both
        // read it from here.
        layoutProperties.insert(layoutProperties.begin(), {"name", name});
        sketch.AddLayout(PlayerScene::Layout, std::move(layoutProperties));
        sketch.layouts.back().behaviours.push_back(Behaviour(11, "InputHelper"));
        sketch.AddLayer(PlayerScene::Layer, PlayerScene::Layout);
        const auto ground = static_cast<int32_t>(PlayerScene::GroundY);
        sketch.collisionShapes.push_back({1, 40, false, {{-4000, ground}, {4000, ground}}});
        // The hero is centred at y 116 (GroundY + 16), so its 32-pixel-high body's bottom rests on
        // the ground line at 100.
        sketch.AddInstance(PlayerScene::Hero, PlayerScene::Layer,
                           DB::PlayerBodyProperties(PlayerScene::StartX, PlayerScene::GroundY + 16.0f,
                                                    {{"width", "32"}, {"height", "32"}}),
                           1);
        sketch.instances.back().object.animationSet = "Hero";
        // The behaviour ids follow the instance id (31 and 32 for hero 30), so they stay distinct
        // from it.
        sketch.instances.back().object.behaviours = {
            Behaviour(PlayerScene::Hero + 1, "Player", std::move(playerProperties)),
            Behaviour(PlayerScene::Hero + 2, "PlayerUserInput")};
        return sketch;
    }

    void AddRigObject(LevelSketch& sketch, uint64_t id, float x, float y, float width, float height,
                      DB::Properties properties, uint64_t typeId, std::vector<DB::BehaviourRecord> behaviours)
    {
        // The position and size go after the caller's own properties.
        properties.insert(properties.end(), {{"x", std::to_string(x)},
                                             {"y", std::to_string(y)},
                                             {"width", std::to_string(width)},
                                             {"height", std::to_string(height)}});
        sketch.AddInstance(id, PlayerScene::Layer, std::move(properties), typeId);
        // Replaces whatever behaviours AddInstance gave the new instance.
        sketch.instances.back().object.behaviours = std::move(behaviours);
    }

    GameplayRig::GameplayRig() = default;

    GameplayRig::~GameplayRig()
    {
        // The game is ended first, while m_Builds and the callback's rig still exist; the callback
        // is then cleared so later level builds cannot reach this destroyed rig.
        m_App.reset();
        s_OnLevelBuilt = nullptr;
    }

    bool GameplayRig::Start(const std::vector<RigLevel>& levels, DB::Properties projectProperties, int settleFrames)
    {
        // Only a missing display may make a test skip (and where a display is
        // promised, that records a failure too). Every other way the rig can
        // fail is the test's failure: a level that does not build must not
        // pass as a skipped test.
        if (!GLTestContext::DisplayAvailable())
            return false;
        if (levels.empty())
        {
            ADD_FAILURE() << "The rig was started without a level";
            return false;
        }
        // Here rather than in the constructor: a rig made while another one
        // still lived would lose both to the other's end.
        App::BehaviourComponentRegistry::Get().Register(
            "LevelBuildMark", App::CreateBehaviourComponentFactory<App::LevelLayoutEntity, LevelBuildMark>());
        // Records the frame count at the moment of the build, so the start level, which is built
        // inside m_App->Start, gets the count from before any frame runs.
        s_OnLevelBuilt = [this](const std::string& name) { m_Builds.push_back({m_Frames, name}); };
        DB::ProjectRecord project;
        // Far from the ids of the tests' level entries, classes and samples:
        // a project's records may not share an id.
        project.id = 9000000;
        // A "startLevel" the caller gave is kept; otherwise the first level is used, e.g. levels
        // with ids 5 and 6 give startLevel "5".
        const bool namesStart = std::any_of(projectProperties.begin(), projectProperties.end(),
                                            [](const DB::Property& p) { return p.name == "startLevel"; });
        if (!namesStart)
            projectProperties.push_back({"startLevel", std::to_string(levels.front().id)});
        project.properties = std::move(projectProperties);
        // This copies the public classes member, so later changes have no effect on a started
        // game.
        project.classes = classes;
        for (const RigLevel& level : levels)
        {
            DB::LevelEntryRecord entry;
            entry.id = level.id;
            entry.levelFile = level.file;
            project.levels.push_back(entry);
        }
        // Samples get ids 700, 701 and so on in the order of sounds; the default six names take
        // 700 to 705.
        uint64_t sampleId = 700;
        for (const std::string& name : sounds)
            project.samples.push_back({sampleId++, {{"name", name}}, name + ".wav"});

        m_App = std::make_unique<ProjectApp>(project);
        const std::filesystem::path media = m_App->ProgramDir() / "Media";
        // Written under the name "Hero", which HeroLevel's instance uses as its animation set.
        DB::WriteAnimationSetFile(media / "Anims" / "Hero", PlainHeroAnimations());
        std::filesystem::create_directories(media / "Samples");
        // Each sound gets its own pitch, 40 Hz above the last: the default six run from 440 Hz to
        // 640 Hz.
        double frequency = 440.0;
        for (const std::string& name : sounds)
        {
            WriteTone(media / "Samples" / (name + ".wav"), frequency, 0.05, 0.2);
            frequency += 40.0;
        }
        // Runs after the rig's own files are written, so a file written to the same path replaces
        // the rig's.
        if (beforeStart)
            beforeStart(media);
        // Each level is copied, so appending the mark leaves the caller's levels unchanged; every
        // sketch needs at least one layout for front().
        for (RigLevel level : levels)
        {
            DB::LayoutRecord& main = level.sketch.layouts.front();
            main.behaviours.push_back(Behaviour(MarkBehaviourId, "LevelBuildMark"));
            // The main layout names its file: a restart reads it again.
            if (main.levelFile.empty())
                main.levelFile = level.file;
            // Levels are written before Start, because the start level is read during it.
            m_App->WriteLevel(level.file, level.sketch.ToLevelFile());
        }

        m_App->Start(false, ",desktop,keyboard", dataDir, windowWidth, windowHeight);
        // The recorder exists only when the program links the rig's sound-manager factory; without
        // it, play annotation and Sounds() would not work.
        RecordingSoundManager* recorder = RecordingSoundManager::Current();
        if (!recorder)
        {
            ADD_FAILURE() << "The rig's game started without its recording sound manager";
            return false;
        }
        recorder->annotate = [this](SoundPlay& play) { Annotate(play); };
        // A null level here means the start level failed to build inside Start.
        if (!Level())
        {
            ADD_FAILURE() << "The rig's start level (" << levels.front().file << ") was not built: see the log";
            return false;
        }
        // Settling frames go through Frames, so they count in m_Frames and in FrameCount.
        Frames(settleFrames);
        if (!Level())
        {
            ADD_FAILURE() << "The rig's level was gone after " << settleFrames << " settling frames";
            return false;
        }
        return true;
    }

    void GameplayRig::Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The count rises before the frame runs, so a sound or build during the first frame is
            // stamped 1.
            ++m_Frames;
            m_App->Frame();
        }
    }

    void GameplayRig::AtNextUpdate(std::function<void()> action, int32_t key)
    {
        // Without a current level the action is dropped and never runs.
        if (App::LevelRuntime* level = Level())
            level->AddUpdateListener([action = std::move(action)](const ZUtil::TimeStep&) { action(); }, key, true);
    }

    void GameplayRig::Draw()
    {
        m_App->App().Render();
    }

    Rgba GameplayRig::Pixel(int x, int y)
    {
        // Reads a single pixel as four bytes, taken in red, green, blue, alpha order.
        const std::vector<uint8_t> p = m_App->GL().ReadPixels(x, y, 1, 1);
        return Rgba(p[0], p[1], p[2], p[3]);
    }

    // Input is stamped with the time the frames have reached; after 30 frames that is 0.5 s.
    void GameplayRig::Press(int32_t key) { m_App->App().OnKeyPressed(key, m_Frames * Frame); }
    void GameplayRig::Release(int32_t key) { m_App->App().OnKeyReleased(key, m_Frames * Frame); }

    void GameplayRig::PointerPress(uint32_t id, float x, float y)
    {
        // The pointer id is passed both as an unsigned id and as an int.
        m_App->App().OnPointerPressed(id, static_cast<int>(id), x, y, m_Frames * Frame);
    }
    void GameplayRig::PointerMove(uint32_t id, float x, float y)
    {
        m_App->App().OnPointerMoved(id, static_cast<int>(id), x, y, m_Frames * Frame);
    }
    void GameplayRig::PointerRelease(uint32_t id, float x, float y)
    {
        m_App->App().OnPointerReleased(id, static_cast<int>(id), x, y, m_Frames * Frame);
    }
    void GameplayRig::PointerCancel(uint32_t id, float x, float y)
    {
        m_App->App().OnPointerCancelled(id, static_cast<int>(id), x, y, m_Frames * Frame);
    }
    void GameplayRig::Scroll(float delta) { m_App->App().OnPointerScrolled(delta, m_Frames * Frame); }
    void GameplayRig::TouchBegin(uint32_t id, float x, float y) { m_App->App().OnTouchBegan(id, x, y, m_Frames * Frame); }
    void GameplayRig::TouchMove(uint32_t id, float x, float y) { m_App->App().OnTouchMoved(id, x, y, m_Frames * Frame); }
    void GameplayRig::TouchEnd(uint32_t id, float x, float y) { m_App->App().OnTouchEnded(id, x, y, m_Frames * Frame); }
    void GameplayRig::TouchCancel(uint32_t id, float x, float y)
    {
        m_App->App().OnTouchCancelled(id, x, y, m_Frames * Frame);
    }

    // Goes through the running-project lookup rather than m_App, so this is null whenever no
    // project runs.
    App::ProjectRuntime* GameplayRig::Project() const { return App::GetRunningProject(); }

    App::LevelRuntime* GameplayRig::Level() const
    {
        App::ProjectRuntime* project = Project();
        return project ? project->GetCurrentLevel() : nullptr;
    }

    std::string GameplayRig::LevelName() const
    {
        const App::LevelRuntime* level = Level();
        // Empty when there is no level or the level has no main layout.
        return level && level->GetMainLayout() ? level->GetMainLayout()->GetProperties()->GetString("name", "")
                                               : std::string();
    }

    App::InstanceEntity* GameplayRig::Object(uint64_t id) const
    {
        App::LevelRuntime* level = Level();
        return level ? level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(id)) : nullptr;
    }

    std::string GameplayRig::Shown(uint64_t id) const
    {
        const App::InstanceEntity* object = Object(id);
        const App::SpriteComponent* sprite = object ? object->GetSpriteComponent() : nullptr;
        const App::AnimationInstance* shown = sprite ? sprite->GetAnimationInstance() : nullptr;
        return shown && shown->GetAnimation() ? shown->GetAnimation()->GetName() : std::string();
    }

    const std::vector<SoundPlay>& GameplayRig::Sounds() const
    {
        // A static empty vector keeps the returned reference valid when no recorder exists.
        static const std::vector<SoundPlay> none;
        const RecordingSoundManager* recorder = RecordingSoundManager::Current();
        return recorder ? recorder->plays : none;
    }

    std::vector<SoundPlay> GameplayRig::Sounds(const std::string& name, uint64_t object) const
    {
        // Keeps the play order; an object of 0 matches plays from any object.
        std::vector<SoundPlay> found;
        for (const SoundPlay& play : Sounds())
            if (play.name == name && (object == 0 || play.object == object))
                found.push_back(play);
        return found;
    }

    std::vector<int> GameplayRig::SoundFrames(const std::string& name, uint64_t object) const
    {
        std::vector<int> frames;
        // The frames come in play order, one per matching play, so repeats show up as repeats.
        for (const SoundPlay& play : Sounds(name, object))
            frames.push_back(play.frame);
        return frames;
    }

    void GameplayRig::Annotate(SoundPlay& play) const
    {
        // The frame is stamped before the lookup, so plays made without a level still get a frame.
        play.frame = m_Frames;
        // Objects play at their own position: the one standing exactly there.
        const App::LevelRuntime* level = Level();
        if (!level)
            return;
        // Takes the first instance whose position equals the play's exactly; when none matches,
        // play.object is left as it was.
        for (const auto& entry : level->GetInstancesByLayer())
            if (entry.second->GetPosition() == play.position)
            {
                play.object = entry.second->GetId().GetValue();
                return;
            }
    }
}
