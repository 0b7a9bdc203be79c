/*
 * Pins what LexicalCast accepts and produces for integers, bool, floating point and strings. It
 * also pins which text must throw boost::bad_lexical_cast, and with which message.
 */
#include "ZUtil/LexicalCast.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstring>

using ZUtil::LexicalCast;

TEST(LexicalCast, ConvertsLikeTheParsersAndGenerators)
{
    // Trailing text after a valid number is accepted, while a leading space is rejected further
    // down.
    EXPECT_EQ(LexicalCast<int>(std::string("12abc")), 12);
    EXPECT_EQ(LexicalCast<unsigned long long>("18446744073709551615"), 18446744073709551615ULL);
    // Any nonzero integer text reads as true, but the word false does not read at all.
    EXPECT_EQ(LexicalCast<bool>("2"), true);
    EXPECT_EQ(LexicalCast<double>("2.5"), 2.5);
    // A signed char is written as a number, not as a character.
    EXPECT_EQ(LexicalCast<std::string>((signed char)-5), "-5");
    EXPECT_EQ(LexicalCast<std::string>(true), "1");
    EXPECT_EQ(LexicalCast<std::string>(0.25f), "0.25");
}

TEST(LexicalCast, TextThatDoesNotReadThrowsBadLexicalCast)
{
    for (const char* bad : {"x", "", " 1", "true"})
    {
        try
        {
            LexicalCast<int>(bad);
            ADD_FAILURE() << "no exception for \"" << bad << '"';
        }
        catch (const boost::bad_lexical_cast& e)
        {
            EXPECT_STREQ(e.what(), "bad cast");
        }
    }
    EXPECT_THROW(LexicalCast<unsigned int>("-1"), boost::bad_lexical_cast);
    EXPECT_THROW(LexicalCast<bool>("false"), boost::bad_lexical_cast);
    // A value outside float range counts as a failed read, not as infinity.
    EXPECT_THROW(LexicalCast<float>("1e50"), boost::bad_lexical_cast);
}
