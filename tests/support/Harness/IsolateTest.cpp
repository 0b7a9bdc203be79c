// tests/support/isolate.sh runs a program once more only when LeakSanitizer's
// tracer crashed at its exit and the program's own result says that all it
// ran passed; any other failure stands as it is.
#include "ChildProcess.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    // What LeakSanitizer prints when its stop-the-world tracer crashes.
    const std::string kTracerCrash = "Tracer caught signal 11: addr=0x0 pc=0x7f0000001000 sp=0x7f0000002000\n"
                                     "==4242==LeakSanitizer has encountered a fatal error.\n"
                                     "==4242==HINT: For debugging, try setting environment variable "
                                     "LSAN_OPTIONS=verbosity=1:log_threads=1\n";
    const std::string kAllPassed = "[==========] 3 tests from 1 test suite ran. (12 ms total)\n"
                                   "[  PASSED  ] 3 tests.\n";

    // A command that counts its runs in a file and prints `first` and fails
    // on its first run, prints `again` and ends with `againStatus` on later ones.
    const char* const kStandIn = R"(
counter=$1
runs=$(( $(cat "$counter" 2>/dev/null || echo 0) + 1 ))
echo "$runs" > "$counter"
if [ "$runs" -eq 1 ]; then printf '%s' "$2"; exit 1; fi
printf '%s' "$3"
exit "$4")";

    struct Case
    {
        const char* what;
        std::string first;
        std::string again;
        int againStatus;
        int runs;
        int status;
    };

    int ReadRuns(const std::filesystem::path& counter) { return std::stoi(FenmoorTest::ReadFile(counter)); }
}

TEST(Isolate, RunsAgainOnlyWhenEverythingTheProgramRanPassed)
{
    const Case cases[] = {
        {"a script's failure (it prints no test summary)",
         "FAIL: the game ended with status 1\n" + kTracerCrash, "", 0, 1, 1},
        {"every test passed: run again, and the second run's result stands", kAllPassed + kTracerCrash, kAllPassed, 0,
         2, 0},
        {"every test passed twice, and the tracer crashed twice", kAllPassed + kTracerCrash,
         kAllPassed + kTracerCrash, 1, 2, 1},
        {"a test failed",
         "[  PASSED  ] 2 tests.\n[  FAILED  ] 1 test, listed below:\n[  FAILED  ] Suite.Case\n" + kTracerCrash,
         kAllPassed, 0, 1, 1},
        {"the program stopped before its summary", "[ RUN      ] Suite.Case\n" + kTracerCrash, kAllPassed, 0, 1, 1},
        {"a leak report, not the tracer's crash",
         kAllPassed + "==4242==ERROR: LeakSanitizer: detected memory leaks\nDirect leak of 8 byte(s)\n", kAllPassed,
         0, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::filesystem::path dir = FenmoorTest::MakeTempDir("isolate");
        const FenmoorTest::ChildResult run =
            FenmoorTest::RunChild({FENMOOR_SOURCE_DIR "/tests/support/isolate.sh", "bash", "-c", kStandIn, "stand-in",
                                   (dir / "runs").string(), c.first, c.again, std::to_string(c.againStatus)},
                                  dir / "output.log");
        EXPECT_EQ(ReadRuns(dir / "runs"), c.runs) << run.output;
        EXPECT_EQ(run.status, c.status) << run.output;
    }
}
