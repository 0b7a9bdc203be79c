/*
 * Tests ZUtil::Checkable's nesting count through CountingCheckable, which counts
 * OnCheckStateChanged calls. The hook fires only when the count goes from 0 to 1 and back, not on
 * nested BeginCheck/EndCheck pairs. Misuse is checked through LogCapture: an EndCheck with no open
 * check, and destroying an object with a check still open, each log one assertion entry.
 */
#include "LogCapture.h"
#include "ZUtil/Checkable.h"
#include <gtest/gtest.h>

namespace
{
    class CountingCheckable : public ZUtil::Checkable
    {
    public:
        int changes = 0;

    protected:
        void OnCheckStateChanged() override { ++changes; }
    };

    TEST(CheckableTest, NestedScopesNotifyOnOuterEntryAndExitOnly)
    {
        CountingCheckable checkable;
        {
            ZUtil::CheckScope outer(&checkable, "outer");
            EXPECT_EQ(1, checkable.changes);
            {
                ZUtil::CheckScope inner(&checkable, "inner");
                EXPECT_EQ(2, checkable.GetCheckCount());
            }
            // Closing the inner scope drops the count from 2 to 1, which does not notify.
            EXPECT_EQ(1, checkable.changes);
        }
        EXPECT_EQ(2, checkable.changes);
        EXPECT_EQ(0, checkable.GetCheckCount());
    }

    TEST(CheckableTest, UnmatchedEndIsReportedAndDoesNotUnbalanceLaterChecks)
    {
        FenmoorTest::LogCapture capture;
        CountingCheckable checkable;
        // With the count at 0 this EndCheck only logs; the count stays at 0, so the next Begin/End
        // pair still notifies twice.
        checkable.EndCheck("stray");
        ASSERT_EQ(1u, capture.entries.size());
        EXPECT_EQ("m_CheckCount > 0", capture.entries[0].message);
        EXPECT_EQ(0, checkable.changes);

        checkable.BeginCheck("next");
        EXPECT_EQ(1, checkable.changes);
        checkable.EndCheck("next");
        EXPECT_EQ(2, checkable.changes);
    }

    TEST(CheckableTest, DestroyingWhileCheckedIsReported)
    {
        FenmoorTest::LogCapture capture;
        {
            CountingCheckable checkable;
            checkable.BeginCheck("left open");
        }
        ASSERT_EQ(1u, capture.entries.size());
        EXPECT_EQ("Assertion Failed: ", capture.entries[0].tag);
        EXPECT_EQ("m_CheckCount == 0", capture.entries[0].message);
    }
}
