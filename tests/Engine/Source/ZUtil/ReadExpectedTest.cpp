/*
 * Tests ReadExpected's two forms alongside SkipWhitespace. The string overload matches exact bytes
 * from the current position. The char overload skips leading whitespace only when the stream's
 * skipws flag is set.
 */
#include "ZUtil/ReadExpected.h"
#include <gtest/gtest.h>
#include <sstream>

namespace
{
    TEST(ReadExpectedTest, TextIsMatchedByteForByteWithoutSkippingWhitespace)
    {
        std::istringstream good("rgba(1");
        EXPECT_TRUE(ZUtil::ReadExpected(good, std::string("rgba(")));
        // On success, the stream is left just after the matched text.
        EXPECT_EQ('1', good.get());

        std::istringstream spaced(" rgba(");
        // The leading space is not skipped, so the match fails.
        EXPECT_FALSE(ZUtil::ReadExpected(spaced, std::string("rgba(")));

        std::istringstream shortText("rg");
        EXPECT_FALSE(ZUtil::ReadExpected(shortText, std::string("rgba(")));

        std::istringstream untouched("x");
        // An empty string matches and consumes nothing.
        EXPECT_TRUE(ZUtil::ReadExpected(untouched, std::string()));
        EXPECT_EQ('x', untouched.get());
    }

    TEST(ReadExpectedTest, CharacterFollowsTheStreamsWhitespaceRule)
    {
        std::istringstream skipping("  , 2");
        EXPECT_TRUE(ZUtil::ReadExpected(skipping, ','));
        // SkipWhitespace consumes the space after the comma.
        EXPECT_TRUE(ZUtil::SkipWhitespace(skipping));
        EXPECT_EQ('2', skipping.get());

        std::istringstream noSkip("  ,");
        noSkip >> std::noskipws;
        // With skipws off, the leading spaces stay in place and the comma is not found.
        EXPECT_FALSE(ZUtil::ReadExpected(noSkip, ','));

        std::istringstream wrong(";");
        EXPECT_FALSE(ZUtil::ReadExpected(wrong, ','));
        std::istringstream empty("");
        EXPECT_FALSE(ZUtil::ReadExpected(empty, ','));
    }
}
