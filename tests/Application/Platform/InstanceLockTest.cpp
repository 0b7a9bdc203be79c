#include "Platform/InstanceLock.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Fenmoor::Platform::InstanceLock;
using State = InstanceLock::State;

TEST(InstanceLock, OneHolderPerDataFolderUntilItEnds)
{
    const fs::path data = FenmoorTest::MakeTempDir("data");
    const fs::path other = FenmoorTest::MakeTempDir("data");
    {
        InstanceLock first(data);
        EXPECT_EQ(State::Held, first.GetState());
        EXPECT_TRUE(fs::is_regular_file(data / "instance.lock"));

        // Another process sees the lock taken; a copy on another data folder
        // does not.
        const pid_t child = fork();
        if (child == 0)
        {
            const InstanceLock second(data);
            const InstanceLock elsewhere(other);
            _exit(second.GetState() == State::HeldByAnother && elsewhere.GetState() == State::Held ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        // A second lock within this process conflicts as well.
        EXPECT_EQ(State::HeldByAnother, InstanceLock(data).GetState());
    }
    // Released with its holder; the file stays.
    EXPECT_EQ(State::Held, InstanceLock(data).GetState());
    EXPECT_TRUE(fs::exists(data / "instance.lock"));
}

TEST(InstanceLock, LockHeldByAProcessThatDiedIsFree)
{
    const fs::path data = FenmoorTest::MakeTempDir("data");
    const pid_t child = fork();
    if (child == 0)
    {
        const InstanceLock held(data);
        _exit(held.GetState() == State::Held ? 0 : 1);  // ends without any clean-up
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(State::Held, InstanceLock(data).GetState());
}

TEST(InstanceLock, LockFileThatCannotBeOpenedIsReportedNotFatal)
{
    const fs::path data = FenmoorTest::MakeTempDir("data");
    fs::create_directory(data / "instance.lock");
    const InstanceLock blocked(data);
    EXPECT_EQ(State::Unavailable, blocked.GetState());
    EXPECT_NE(std::string::npos, blocked.GetProblem().find((data / "instance.lock").string())) << blocked.GetProblem();
    EXPECT_NE(std::string::npos, blocked.GetProblem().find("Is a directory")) << blocked.GetProblem();

    const InstanceLock missing(data / "not-there");
    EXPECT_EQ(State::Unavailable, missing.GetState());
    EXPECT_FALSE(fs::exists(data / "not-there"));
}
