// Where the test run promises a display, a GL test that cannot reach one
// fails: a test that skipped itself would pass unseen. A process of its own:
// the test support keeps the first display connection open for good.
#include "GLTestContext.h"
#include "OwnProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
    // Sets an environment variable for the scope, restoring it after.
    class ScopedEnv
    {
    public:
        ScopedEnv(const char* name, const char* value) : m_Name(name)
        {
            const char* old = std::getenv(name);
            m_Had = old != nullptr;
            if (m_Had)
                m_Old = old;
            setenv(name, value, 1);
        }
        ~ScopedEnv()
        {
            if (m_Had)
                setenv(m_Name, m_Old.c_str(), 1);
            else
                unsetenv(m_Name);
        }
        ScopedEnv(const ScopedEnv&) = delete;
        ScopedEnv& operator=(const ScopedEnv&) = delete;

    private:
        const char* m_Name;
        bool m_Had = false;
        std::string m_Old;
    };
}

TEST(DisplayRequiredOwnProcess, AnUnreachableDisplayFailsTheTestWhereOneIsPromised)
{
    FENMOOR_REQUIRE_OWN_PROCESS();
    const ScopedEnv display("DISPLAY", ":987");
    {
        const ScopedEnv promised("FENMOOR_DISPLAY_REQUIRED", "0");
        EXPECT_FALSE(FenmoorTest::GLTestContext::DisplayAvailable()) << "not promised: the test may skip";
    }
    const ScopedEnv promised("FENMOOR_DISPLAY_REQUIRED", "1");
    EXPECT_NONFATAL_FAILURE(FenmoorTest::GLTestContext::DisplayAvailable(), "FENMOOR_DISPLAY_REQUIRED=1 promises one");
}
