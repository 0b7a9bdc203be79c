#pragma once
// A test that changes what a library reads once per process (a driver's
// environment variables, its configuration file) cannot share its process.
// Such tests live in a test suite whose name ends in "OwnProcess": CTest
// leaves them out of the program's shuffled run and runs each alone (see
// fenmoor_test in cmake/Targets.cmake). Run whole by hand, they skip.
#include <gtest/gtest.h>

namespace FenmoorTest
{
    inline bool RunsAlone() { return testing::UnitTest::GetInstance()->test_to_run_count() == 1; }
}

#define FENMOOR_REQUIRE_OWN_PROCESS()                                              \
    do                                                                             \
    {                                                                              \
        if (!FenmoorTest::RunsAlone())                                             \
            GTEST_SKIP() << "needs a process of its own: run it alone (ctest does)"; \
    } while (false)
