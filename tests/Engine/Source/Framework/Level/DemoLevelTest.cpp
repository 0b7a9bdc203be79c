// The demo level as the data builder writes it to disk, read back through the
// compressed-file reader the game opens levels with.
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoProject.h"
#include "FrameworkTestSupport.h"
#include "Framework/Behaviours/ChildTransformBehaviour.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Level/LevelStaticGeometry.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "TestFolders.h"
#include "ZUtil/BinaryReader.h"

#include <gtest/gtest.h>

// Builds the demo level into a fresh temporary media folder, reads the demo project, then opens
// the gzip level file the way the game does and checks what the loaded level holds.
TEST(DemoLevelTest, TheDemoLevelFileLoadsWithItsLayersSceneryCameraAndPlayer)
{
    namespace DB = Fenmoor::DataBuilder;
    FenmoorTest::RegistryReset registry;
    const std::filesystem::path media = FenmoorTest::MakeTempDir("demo-level");
    DB::BuildDemoLevel(media);
    const auto project = FenmoorTest::ReadProject(DB::DemoProject());

    const auto reader = ZUtil::BinaryReader::OpenGzipFile((media / "Levels" / "Demo.plevel").wstring());
    App::LevelRuntime level(nullptr, project.get(), *reader);
    // Runs the level's queued set-up calls. Layers receive their cameras in these calls (see the
    // key-order test in LevelFileTest), so they must run before any camera is checked.
    level.StartDeferredCalls();

    // Thirteen layers: the four play layers named below, plus the menu and helper layers listed in
    // the failure message.
    ASSERT_EQ(level.GetLayers().size(), 13u)
        << "Sky, Hills, Back, Front, the title, How to play's frame and three pages, the credits' backdrop, lines "
           "and frame, and the input helper's focus layer";
    // Layer names are "<layout id>/<layer id>", so these are layers 98, 99 and 101 of layout 10.
    App::LevelLayerEntity* sky = level.FindLayerByName("10/98");
    App::LevelLayerEntity* hills = level.FindLayerByName("10/99");
    App::LevelLayerEntity* front = level.FindLayerByName("10/101");
    ASSERT_TRUE(sky && hills && front);
    // The play layers scroll across the level's area and are cut to it; the
    // hills lag behind the camera; the far layers fill the whole screen.
    EXPECT_EQ(front->GetAutoScroll().x, DB::DemoLevelWidth);
    EXPECT_EQ(front->GetAutoScroll().y, DB::DemoLevelHeight);
    EXPECT_TRUE(front->IsScissored());
    EXPECT_EQ(hills->GetScrollFactor().x, 0.5f);
    EXPECT_EQ(hills->GetAutoScroll().x, 0.0f);
    EXPECT_FALSE(sky->IsScissored());
    EXPECT_FALSE(hills->IsScissored());

    ASSERT_NE(level.GetStaticGeometry(), nullptr);
    // Tile sets are looked up per layer; the front layer carries four, one per kind of tile in the
    // message.
    EXPECT_EQ(level.GetStaticGeometry()->GetTileSetsOfLayer(front).size(), 4u) << "floor, step, low and high wall";

    const auto* hero = level.FindEntity<App::InstanceEntity>(App::EntityId::FromValue(DB::DemoHeroId));
    ASSERT_NE(hero, nullptr);
    auto* characters = project->FindEntity<App::ClassEntity>(App::EntityId(DB::DemoCharacterClass, 0));
    // FindInstanceOfClass must return the hero and not another character instance, so the hero has
    // to come first among them.
    EXPECT_EQ(level.FindInstanceOfClass(characters), hero) << "the user's character comes first";
    auto* crates = project->FindEntity<App::ClassEntity>(App::EntityId(DB::DemoCrateClass, 0));
    const App::InstanceEntity* crate = level.FindInstanceOfClass(crates);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetId().GetValue(), DB::DemoPushCrateId);

    // Every layer is seen through the one camera, which follows the hero.
    const App::CameraComponent* camera = level.GetMainCamera();
    ASSERT_NE(camera, nullptr);
    // All four play layers must share the one main camera, compared by pointer.
    for (const char* name : {"10/98", "10/99", "10/100", "10/101"})
        EXPECT_EQ(level.FindLayerByName(name)->GetCamera(), camera) << name;
    const auto* follow = camera->GetOwner()->FindComponent<App::ChildTransformBehaviour>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->GetParent(), hero);
    // The camera sits at the hero's x and DemoCameraBelowHero from its y, within a hundredth.
    EXPECT_NEAR(camera->GetOwner()->GetX(), hero->GetX(), 0.01f);
    EXPECT_NEAR(camera->GetOwner()->GetY(), hero->GetY() + DB::DemoCameraBelowHero, 0.01f);
}
