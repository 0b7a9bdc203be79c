// Memory objects die with their runtime, newest first, including those their
// destructors make; weak references read null once their object is gone.
#include "FrameworkTestSupport.h"
#include "Framework/Runtime/DeletableMemObject.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/Runtime/MemObjectWeakRef.h"
#include "LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using FenmoorTest::TestRuntime;

namespace
{
    // Appends its name to a shared log when destroyed, then runs onDestroyed, which lets a test
    // create new objects in the middle of the runtime's teardown.
    class Recorded : public App::MemObject
    {
    public:
        Recorded(App::Runtime* runtime, std::string name, std::vector<std::string>& log)
            : MemObject(runtime), m_Name(std::move(name)), m_Log(log)
        {
        }
        ~Recorded() override
        {
            // Logging before the hook runs is why "B" comes before "D" in the first test's
            // expected order.
            m_Log.push_back(m_Name);
            if (onDestroyed)
                onDestroyed();
        }

        std::function<void()> onDestroyed;

    private:
        std::string m_Name;
        // A reference, so the log has to outlive the object; each test declares its log outside
        // the runtime's scope.
        std::vector<std::string>& m_Log;
    };

    // Takes DeletableMemObject's constructors unchanged, so a test can create and delete one
    // directly.
    class Deletable : public App::DeletableMemObject
    {
    public:
        using DeletableMemObject::DeletableMemObject;
    };
}

// The runtime destroys C, then B; B's hook makes D, which dies next, and D's hook makes E, which
// dies before A, the oldest, so objects made during teardown also die before older ones.
TEST(MemObjectTest, ObjectsDieNewestFirstAndThoseMadeDuringTeardownToo)
{
    std::vector<std::string> log;
    FenmoorTest::LogCapture capture;
    {
        TestRuntime runtime;
        new Recorded(&runtime, "A", log);
        auto* b = new Recorded(&runtime, "B", log);
        new Recorded(&runtime, "C", log);
        // B's destructor makes D, which must not outlive the runtime.
        b->onDestroyed = [&runtime, &log] {
            auto* d = new Recorded(&runtime, "D", log);
            d->onDestroyed = [&runtime, &log] { new Recorded(&runtime, "E", log); };
        };
        // Three objects, since D and E are made only when B and D are destroyed.
        EXPECT_EQ(runtime.GetMemObjectCount(), 3u);
    }
    EXPECT_THAT(log, testing::ElementsAre("C", "B", "D", "E", "A"));
    EXPECT_EQ(capture.Count(ZLog::LOG_ERROR), 0) << "no broken teardown invariant";
}

// The references are declared outside the runtime's scope so they can be read after it is gone;
// swapping, copying and resetting one must leave the rest pointing at the right objects.
TEST(MemObjectTest, WeakReferencesReadNullOnceTheRuntimeIsGone)
{
    std::vector<std::string> log;
    App::MemObjectWeakRef first;
    App::WeakRef<Recorded> second;
    App::MemObjectWeakRef third;
    {
        TestRuntime runtime;
        auto* a = new Recorded(&runtime, "A", log);
        auto* b = new Recorded(&runtime, "B", log);
        first.Reset(a);
        second.Reset(a);
        third.Reset(b);
        App::MemObjectWeakRef copy(first);
        EXPECT_EQ(copy.Get(), a);
        third.Swap(first);
        EXPECT_EQ(first.Get(), b);
        EXPECT_EQ(third.Get(), a);
        EXPECT_EQ(second.Get(), a);
        // Leaving a list in the middle keeps the others linked.
        copy.Reset(nullptr);
    }
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(third.Get(), nullptr);
}

// Deleting a deletable object nulls its weak references and removes it from the runtime's count,
// so teardown destroys only B and A.
TEST(MemObjectTest, ADeletableObjectLeavesTheRuntimeWhenItsHolderDeletesIt)
{
    FenmoorTest::LogCapture capture;
    std::vector<std::string> log;
    {
        TestRuntime runtime;
        new Recorded(&runtime, "A", log);
        auto* early = new Deletable(&runtime);
        App::MemObjectWeakRef ref(early);
        new Recorded(&runtime, "B", log);
        delete early;
        EXPECT_EQ(ref.Get(), nullptr);
        EXPECT_EQ(runtime.GetMemObjectCount(), 2u);
    }
    EXPECT_THAT(log, testing::ElementsAre("B", "A"));
    EXPECT_EQ(capture.Count(ZLog::LOG_ERROR), 0);
}

TEST(MemObjectTest, AnObjectWithoutRuntimeWarnsThatItWillLeak)
{
    FenmoorTest::LogCapture capture;
    std::vector<std::string> log;
    // A null runtime is accepted with a warning; the object has no runtime to destroy it.
    auto* orphan = new Recorded(nullptr, "orphan", log);
    EXPECT_TRUE(capture.Contains(ZLog::LOG_WARNING, "MemObject created with no runtime, will leak."));
    // Deleting it anyway is reported, not fatal.
    delete orphan;
    EXPECT_TRUE(capture.Contains(ZLog::LOG_ERROR, "Assertion Failed: m_Deleting"));
}
