/*
 * Checks that a failed assertion is logged as an error and that execution goes on past it. The
 * plain form logs the condition, and the message form logs the condition and then the message.
 */
#include "LogCapture.h"
#include "ZUtil/Assert.h"
#include <gtest/gtest.h>

namespace
{
    TEST(AssertTest, FailedAssertionsAreLoggedAndExecutionGoesOn)
    {
        // Collects every log entry made while it exists.
        FenmoorTest::LogCapture capture;
        ZUtil::Assert(true, "never shown");
        ZUtil::AssertMessage(true, "never shown", "nor this");
        // A true condition logs nothing, not even its message.
        EXPECT_TRUE(capture.entries.empty());

        int a = 1;
        int b = 2;
        // Logs the condition's source text under the tag "Assertion Failed: " at level 3.
        ZUTIL_ASSERT(a > b);
        // Gives two entries, the condition and then the built message with an empty tag, so the
        // two failures give three entries in all.
        ZUTIL_ASSERT_MESSAGE(a == b, "cells " + std::to_string(a));

        ASSERT_EQ(3u, capture.entries.size());
        EXPECT_EQ(3, capture.entries[0].level);
        EXPECT_EQ("Assertion Failed: ", capture.entries[0].tag);
        EXPECT_EQ("a > b", capture.entries[0].message);
        EXPECT_EQ("Assertion Failed: ", capture.entries[1].tag);
        EXPECT_EQ("a == b", capture.entries[1].message);
        EXPECT_EQ(3, capture.entries[2].level);
        EXPECT_EQ("", capture.entries[2].tag);
        EXPECT_EQ("cells 1", capture.entries[2].message);
    }
}
