// The gameplay rig itself: a test that skips when the rig cannot start must
// still fail when the cause is anything but a missing display.
#include "GLTestContext.h"
#include "GameplayRig.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

TEST(GameplayRigTest, AStartLevelThatIsNotBuiltFailsTheTestRatherThanSkippingIt)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::GameplayRig rig;
    // The project names a start level that no entry has: the game starts,
    // but no level is built.
    const auto start = [&rig] {
        return rig.Start({{500, "play.plevel", FenmoorTest::HeroLevel("Play")}}, {{"startLevel", "999"}}, 0);
    };
    bool started = true;
    EXPECT_NONFATAL_FAILURE(started = start(), "was not built");
    EXPECT_FALSE(started);
}

TEST(GameplayRigTest, AStartWithoutLevelsFails)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::GameplayRig rig;
    bool started = true;
    EXPECT_NONFATAL_FAILURE(started = rig.Start({}), "without a level");
    EXPECT_FALSE(started);
}
