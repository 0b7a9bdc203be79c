/*
 * Exercises the process-wide Log, which hands each written entry straight to every registered
 * output in the order the outputs were added. Both recording outputs append
 * "name:level:tag:message" to one shared journal, so the order of delivery across outputs can be
 * compared directly. The fixture removes both outputs after each test because the instance
 * outlives the test.
 */
#include "ZLog/Log.h"
#include "ZLog/LogOutput.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
    class RecordingOutput : public ZLog::LogOutput
    {
    public:
        RecordingOutput(std::string name, std::vector<std::string>& journal) : m_Name(std::move(name)), m_Journal(journal) {}

        void Write(const ZLog::LogEntry& entry) override
        {
            m_Journal.push_back(m_Name + ":" + std::to_string(entry.level) + ":" + entry.tag + ":" + entry.message);
        }

    private:
        std::string m_Name;
        std::vector<std::string>& m_Journal;
    };

    class LogTest : public ::testing::Test
    {
    protected:
        // Removes both outputs, m_First even when the test has already removed it, so the shared
        // instance keeps no pointer into a fixture that is about to be destroyed.
        void TearDown() override
        {
            ZLog::Log::GetInstance()->RemoveOutput(&m_First);
            ZLog::Log::GetInstance()->RemoveOutput(&m_Second);
        }

        // Declared before the outputs, so the vector already exists when their constructors bind a
        // reference to it.
        std::vector<std::string> m_Journal;
        RecordingOutput m_First{"first", m_Journal};
        RecordingOutput m_Second{"second", m_Journal};
    };

    TEST_F(LogTest, EveryLevelIsWrittenAtOnceToEachOutputInRegistrationOrder)
    {
        ZLog::Log* log = ZLog::Log::GetInstance();
        ASSERT_EQ(log, ZLog::Log::GetInstance());
        log->AddOutput(&m_First);
        log->AddOutput(&m_Second);
        log->AddOutput(&m_First); // a second registration changes nothing

        for (int level = 0; level < 4; ++level)
        {
            m_Journal.clear();
            log->Write(level, "tag", "message");
            const std::string suffix = ":" + std::to_string(level) + ":tag:message";
            // The duplicate registration of m_First shows up only once per write, and first comes
            // before second, as they were registered.
            EXPECT_EQ((std::vector<std::string>{"first" + suffix, "second" + suffix}), m_Journal);
        }

        m_Journal.clear();
        log->Flush(); // nothing pending
        EXPECT_TRUE(m_Journal.empty());

        log->RemoveOutput(&m_First);
        log->Write(3, "", "only second");
        EXPECT_EQ((std::vector<std::string>{"second:3::only second"}), m_Journal);
    }

    TEST_F(LogTest, EachOutputAppliesItsOwnFilter)
    {
        ZLog::LogFilter noWarnings;
        noWarnings.SetLevelMode(2, 2);
        // The filter belongs to m_First alone, so a level 2 entry reaches only the unfiltered
        // output.
        m_First.SetFilter(noWarnings);
        ZLog::Log::GetInstance()->AddOutput(&m_First);
        ZLog::Log::GetInstance()->AddOutput(&m_Second);

        ZLog::Log::GetInstance()->Write(2, "", "w");
        EXPECT_EQ((std::vector<std::string>{"second:2::w"}), m_Journal);
    }

    TEST(LogLevelTest, NamesOfTheFourLevels)
    {
        EXPECT_EQ("DEBUG", ZLog::GetLevelName(0));
        EXPECT_EQ("INFO", ZLog::GetLevelName(1));
        EXPECT_EQ("WARNING", ZLog::GetLevelName(2));
        EXPECT_EQ("ERROR", ZLog::GetLevelName(3));
        // Levels outside 0 to 3 have no name.
        EXPECT_EQ("", ZLog::GetLevelName(4));
        EXPECT_EQ("", ZLog::GetLevelName(-1));
    }
}
