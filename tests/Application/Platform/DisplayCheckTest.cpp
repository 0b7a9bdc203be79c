#include "GLTestContext.h"
#include "Platform/DisplayCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Fenmoor::Platform::CanReachDisplay;

// Each test runs in a process of its own: changing DISPLAY here is safe.
TEST(DisplayCheck, SaysWhyNoDisplayCanBeReached)
{
    std::string problem;
    unsetenv("DISPLAY");
    EXPECT_FALSE(CanReachDisplay(problem));
    EXPECT_NE(std::string::npos, problem.find("DISPLAY")) << problem;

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
