// The demo level as the data builder writes it to disk, read back through the
// compressed-file reader the game opens levels with.
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoProject.h"
#include "FrameworkTestSupport.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Level/LevelStaticGeometry.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "TestFolders.h"
#include "ZUtil/BinaryReader.h"

#include <gtest/gtest.h>

TEST(DemoLevelTest, TheDemoLevelFileLoadsWithItsBackdropCratesAndPlayer)
{
    FenmoorTest::RegistryReset registry;
    const std::filesystem::path media = FenmoorTest::MakeTempDir("demo-level");
    Fenmoor::DataBuilder::BuildDemoLevel(media);
    const auto project = FenmoorTest::ReadProject(Fenmoor::DataBuilder::DemoProject());

    const auto reader = ZUtil::BinaryReader::OpenGzipFile((media / "Levels" / "Demo.plevel").wstring());
    App::LevelRuntime level(nullptr, project.get(), *reader);
    level.StartDeferredCalls();

    ASSERT_EQ(level.GetLayers().size(), 3u) << "Back, Front and the input helper's focus layer";
    ASSERT_NE(level.GetStaticGeometry(), nullptr);
    EXPECT_EQ(level.GetStaticGeometry()->GetVertexBlock().GetVertexCount(), 56)
        << "eleven floor tiles, sky, step and wall";
    EXPECT_EQ(level.GetStaticGeometry()->GetTileSetsOfLayer(level.FindLayerByName("10/101")).size(), 2u);
    auto* crateClass = project->FindEntity<App::ClassEntity>(App::EntityId(100, 0));
    ASSERT_NE(crateClass, nullptr);
    const App::InstanceEntity* first = level.FindInstanceOfClass(crateClass);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId().GetValue(), 1000u);
    EXPECT_EQ(level.GetInstancesByLayer().count(level.FindLayerByName("10/101")), 6u)
        << "the player, four crates and the camera";
    ASSERT_NE(level.GetMainCamera(), nullptr) << "the camera the demo is seen through";
    // The input helper's focus layer has a camera of its own.
    for (const char* name : {"10/100", "10/101"})
        EXPECT_EQ(level.FindLayerByName(name)->GetCamera(), level.GetMainCamera()) << name;
}
