/*
 * Checks CanReachDisplay and its problem text: with DISPLAY unset the text names the variable,
 * with a value no server answers it quotes that value, and with a running server the check
 * succeeds.
 */
#include "DisplayVariable.h"
#include "GLTestContext.h"
#include "Platform/DisplayCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Fenmoor::Platform::CanReachDisplay;

TEST(DisplayCheck, SaysWhyNoDisplayCanBeReached)
{
    PlatformTest::DisplayVariable restored;
    std::string problem;
    unsetenv("DISPLAY");
    EXPECT_FALSE(CanReachDisplay(problem));
    EXPECT_NE(std::string::npos, problem.find("DISPLAY")) << problem;

    // The test relies on no X server listening on display 4711.
    setenv("DISPLAY", ":4711", 1);
    EXPECT_FALSE(CanReachDisplay(problem));
    EXPECT_NE(std::string::npos, problem.find("\":4711\"")) << problem;
}

TEST(DisplayCheck, ARunningServerCanBeReached)
{
    FENMOOR_REQUIRE_DISPLAY();
    std::string problem;
    EXPECT_TRUE(CanReachDisplay(problem)) << problem;
}
