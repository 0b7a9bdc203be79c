/*
 * Tests ZUtil::Throw, which throws the given exception class with a message made of the file, a
 * colon, the given line, a colon and a line break before the text, and also logs that message as
 * one untagged log entry. It also tests which catch handlers each exception class reaches.
 * LogCapture gathers entries only while it lives, so each capture sees only what is logged after
 * it is built.
 */
#include "LogCapture.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"
#include <boost/format.hpp>
#include <gtest/gtest.h>

namespace
{
    // Returns what() of the caught E, or "not thrown" if Throw returned, so a wrong class or a
    // missing throw shows as a mismatch in the compared text.
    template <class E>
    std::string ThrownText(const char* file, int line, const std::string& message)
    {
        try
        {
            ZUtil::Throw<E>(file, line, message);
        }
        catch (const E& e)
        {
            return e.what();
        }
        return "not thrown";
    }

    TEST(ThrowTest, MessageNamesFileAndLineAndIsLoggedAsAnError)
    {
        FenmoorTest::LogCapture capture;
        const std::string text = ThrownText<ZUtil::NotSupportedException>("ZRenderer/Renderer", 42, "No renderer system.");
        EXPECT_EQ("ZRenderer/Renderer:42:\nNo renderer system.", text);
        ASSERT_EQ(1u, capture.entries.size());
        EXPECT_EQ(3, capture.entries[0].level);
        EXPECT_EQ("", capture.entries[0].tag);
        EXPECT_EQ(text, capture.entries[0].message);
    }

    TEST(ThrowTest, LineNumbersKeepAllTheirDigitsAndFileMayBeEmpty)
    {
        EXPECT_EQ("f:7:\nm", ThrownText<ZUtil::InvalidOperationException>("f", 7, "m"));
        EXPECT_EQ("f:123:\nm", ThrownText<ZUtil::DeserializationException>("f", 123, "m"));
        EXPECT_EQ("f:4567:\nm", ThrownText<ZUtil::FreeTypeException>("f", 4567, "m"));
        // An empty file and an empty message still keep both colons and the line break, and a null
        // file name is shown as if it were empty.
        EXPECT_EQ(":1:\n", ThrownText<ZUtil::OpenGLESException>("", 1, ""));
        EXPECT_EQ(":1:\nm", ThrownText<ZUtil::OpenGLESException>(nullptr, 1, "m"));
    }

    TEST(ThrowTest, FormattedMessage)
    {
        try
        {
            // Throw also takes a boost::format whose arguments are filled in before the message is
            // built, so -1 appears as "count = -1".
            ZUtil::Throw<ZUtil::InvalidDataException>("ZUtil/BinaryReader", 194, boost::format("count = %1%") % -1);
            FAIL();
        }
        catch (const ZUtil::InvalidDataException& e)
        {
            EXPECT_STREQ("ZUtil/BinaryReader:194:\ncount = -1", e.what());
        }
    }

    // Which handlers catch which class: the data errors nest, the rest share
    // only std::runtime_error.
    template <class Thrown>
    std::string CaughtBy()
    {
        try
        {
            // Handlers are tried in order and the first match wins, so the more derived data
            // errors must come before DataException and std::runtime_error, or they would all be
            // caught as "data".
            throw Thrown("m");
        }
        catch (const ZUtil::UnexpectedEndOfFileException&)
        {
            return "eof";
        }
        catch (const ZUtil::InvalidDataException&)
        {
            return "invalid";
        }
        catch (const ZUtil::DataException&)
        {
            return "data";
        }
        catch (const std::runtime_error&)
        {
            return "runtime";
        }
    }

    TEST(ExceptionsTest, DataErrorsShareTheirBasesAndOthersOnlyRuntimeError)
    {
        EXPECT_EQ("eof", CaughtBy<ZUtil::UnexpectedEndOfFileException>());
        EXPECT_EQ("invalid", CaughtBy<ZUtil::InvalidDataException>());
        EXPECT_EQ("data", CaughtBy<ZUtil::DataException>());
        EXPECT_EQ("runtime", CaughtBy<ZUtil::NotSupportedException>());
        EXPECT_EQ("runtime", CaughtBy<ZUtil::InvalidOperationException>());
        EXPECT_EQ("runtime", CaughtBy<ZUtil::DeserializationException>());
        EXPECT_EQ("runtime", CaughtBy<ZUtil::FreeTypeException>());
        EXPECT_EQ("runtime", CaughtBy<ZUtil::OpenGLESException>());

        // Only the located throw logs; a directly built exception does not.
        FenmoorTest::LogCapture capture;
        ZUtil::InvalidDataException direct("Supplied file is not a project for this platform.");
        EXPECT_STREQ("Supplied file is not a project for this platform.", direct.what());
        EXPECT_TRUE(capture.entries.empty());
    }
}
