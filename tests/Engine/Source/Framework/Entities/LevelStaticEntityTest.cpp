// A project's level entry as the data builder writes it: what a loading
// screen preloads before switching to the level.
#include "FrameworkTestSupport.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using App::EntityId;

TEST(LevelStaticEntityTest, EachPreloadClassIsListedOnceInTheOrderItFirstAppears)
{
    Fenmoor::DataBuilder::ProjectRecord project;
    project.id = 1;
    Fenmoor::DataBuilder::LevelEntryRecord entry;
    entry.id = 500;
    entry.levelFile = "meadow.plevel";
    // Ids 7, 5 and 9 each come back, 9 once with a different text, and the loop appends 10000 more
    // copies of 5; the list below must still hold each id once.
    entry.preloads = {{7, ""}, {5, ""}, {7, ""}, {9, "text"}, {5, ""}, {9, ""}};
    for (int i = 0; i < 10000; ++i)
        entry.preloads.push_back({5, ""});
    project.levels = {entry};
    FenmoorTest::LogCapture log;
    const auto runtime = FenmoorTest::ReadProject(project);
    // EntityId(500, 0) matches the entry id 500 set above.
    const auto* level = runtime->FindEntity<App::LevelStaticEntity>(EntityId(500, 0));
    ASSERT_NE(level, nullptr);
    // Order of first appearance is 7, 5, 9; later copies add nothing, whatever their text.
    EXPECT_THAT(level->GetPreloadEntityIds(), testing::ElementsAre(EntityId(7, 0), EntityId(5, 0), EntityId(9, 0)));
    // However many repeats there are, the entry yields a single warning line.
    ASSERT_EQ(log.Count(ZLog::LOG_WARNING), 1) << "one line for the entry";
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "level entry 500"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "10002 repeats"));
}
