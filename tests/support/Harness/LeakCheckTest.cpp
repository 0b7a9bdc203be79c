// The sanitizer build's leak check at exit, against a module that keeps a
// heap block only in its own static data and is unloaded before the check
// (as a GL driver is when its display closes): the build's programs must
// pass it, whichever module it is, while a leak of their own still fails.
#include "ChildProcess.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

namespace
{
    FenmoorTest::ChildResult Probe(const std::string& mode)
    {
        return FenmoorTest::RunChild({FENMOOR_LEAK_PROBE, mode, FENMOOR_STAND_IN_DRIVER},
                                     FenmoorTest::MakeTempDir("probe") / "output.log");
    }

    class LeakCheck : public testing::Test
    {
    protected:
        void SetUp() override
        {
#ifndef FENMOOR_SANITIZE_BUILD
            GTEST_SKIP() << "only the sanitizer build checks for leaks";
#endif
        }
    };
}

TEST_F(LeakCheck, ModuleUnloadedBeforeExitLeavesNoReport)
{
    const FenmoorTest::ChildResult run = Probe("unload");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("probe: done"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
}

// The control: unloaded for real, the stand-in gives the report the harness
// is there to prevent, so the test above shows the harness at work.
TEST_F(LeakCheck, ModuleTrulyUnloadedIsReportedAsLeak)
{
    const FenmoorTest::ChildResult run = Probe("unload-for-real");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Direct leak of 128 byte(s) in 1 object(s) allocated from"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("realloc"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("<unknown module>"), std::string::npos) << run.output;
}

TEST_F(LeakCheck, ProgramsOwnLeakStillFails)
{
    const FenmoorTest::ChildResult run = Probe("leak");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Direct leak of 77 byte(s)"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("128 byte(s)"), std::string::npos) << run.output;
}
