// Level timers: run in due order (equal times in the order added) once the
// scaled level clock reaches them; a timer is taken out before it runs.
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Timers/LevelTimerManager.h"
#include "LogCapture.h"
#include "ZUtil/TimeStep.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
    using Log = std::vector<std::string>;

    // delta is passed as the first and third argument. A timeScale of 0 keeps the level clock
    // still.
    ZUtil::TimeStep Step(float delta, float timeScale = 1.0f) { return ZUtil::TimeStep(delta, 1, delta, timeScale); }

    // add installs timers on a fresh manager, the steps are applied in order, and expected is the
    // log afterwards.
    struct Case
    {
        const char* name;
        std::function<void(App::LevelTimerManager&, Log&)> add;
        std::vector<ZUtil::TimeStep> steps;
        Log expected;
    };
}

TEST(LevelTimerManagerTest, Cases)
{
    // note builds a callback that appends its label to the given log.
    auto note = [](Log& log, const char* what) { return [&log, what] { log.push_back(what); }; };
    // Worked: in the second case, the 0.5 s step reaches "early" at 0.25 and both 0.5 timers, in
    // the order added, but not "late" at 2. The last case sums 0.5 × 0.5 three times to 0.75,
    // short of 1.
    const std::vector<Case> cases = {
        {"delay 0 and negative run at the next update even when it is empty",
         [&](App::LevelTimerManager& t, Log& log) {
             t.AddTimer(0.0f, note(log, "zero"));
             // Added second but due at −1, before 0, so it runs first.
             t.AddTimer(-1.0f, note(log, "negative"));
         },
         {Step(0.0f)},
         {"negative", "zero"}},
        {"equal due times in the order added",
         [&](App::LevelTimerManager& t, Log& log) {
             t.AddTimer(0.5f, note(log, "a"));
             t.AddTimer(0.25f, note(log, "early"));
             t.AddTimer(0.5f, note(log, "b"));
             t.AddTimer(2.0f, note(log, "late"));
         },
         {Step(0.5f)},
         {"early", "a", "b"}},
        {"a timer added by a running one with delay 0 runs in the same update",
         [&](App::LevelTimerManager& t, Log& log) {
             t.AddTimer(0.1f, [&t, &log, note] {
                 log.push_back("outer");
                 // Due at the outer timer's own time of 0.1, so the same update runs it.
                 t.AddTimer(0.0f, note(log, "inner"));
             });
         },
         {Step(0.1f)},
         {"outer", "inner"}},
        {"a paused level runs only what was already due",
         [&](App::LevelTimerManager& t, Log& log) {
             t.AddTimer(0.0f, note(log, "due"));
             // The scale-0 step of 1 s leaves the clock at 0, so "later" at 0.01 never comes due.
             t.AddTimer(0.01f, note(log, "later"));
         },
         {Step(1.0f, 0.0f), Step(0.0f)},
         {"due"}},
        {"the clock sums the scaled steps",
         [&](App::LevelTimerManager& t, Log& log) { t.AddTimer(1.0f, note(log, "one second")); },
         {Step(0.5f, 0.5f), Step(0.5f, 0.5f), Step(0.5f, 0.5f)},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A level built with two null arguments, made new for each case.
        App::LevelRuntime level(nullptr, nullptr);
        App::LevelTimerManager* timers = level.CreateLevelTimerManager();
        Log log;
        c.add(*timers, log);
        for (const ZUtil::TimeStep& step : c.steps)
            level.Update(step);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(LevelTimerManagerTest, AnEmptyCallbackIsSkippedAndAThrowingTimerNeverRunsAgain)
{
    FenmoorTest::LogCapture capture;
    App::LevelRuntime level(nullptr, nullptr);
    App::LevelTimerManager* timers = level.CreateLevelTimerManager();
    EXPECT_EQ(level.GetTimerManager(), timers);
    Log log;
    // Worked: the null callback is skipped with a warning, and the throwing timer's exception
    // escapes Update. "after" runs on the next update. The thrower was removed before it ran, so
    // it never runs twice, and the count ends at 0.
    timers->AddTimer(0.0f, nullptr);
    timers->AddTimer(0.0f, [&log] {
        log.push_back("throws");
        throw std::runtime_error("boom");
    });
    timers->AddTimer(0.0f, [&log] { log.push_back("after"); });
    EXPECT_THROW(level.Update(Step(0.1f)), std::runtime_error);
    EXPECT_TRUE(capture.Contains(ZLog::LOG_WARNING, "without a callback"));
    level.Update(Step(0.1f));
    EXPECT_EQ(log, (Log{"throws", "after"}));
    EXPECT_EQ(timers->GetTimerCount(), 0u);
}

TEST(LevelTimerManagerTest, UpdatesAtItsKeyAmongTheLevelsListeners)
{
    App::LevelRuntime level(nullptr, nullptr);
    Log log;
    // The timer manager runs between keys −1002 and −1000, since listeners run in key order.
    level.AddUpdateListener([&log](const ZUtil::TimeStep&) { log.push_back("-1002"); }, -1002);
    level.AddUpdateListener([&log](const ZUtil::TimeStep&) { log.push_back("-1000"); }, -1000);
    level.CreateLevelTimerManager()->AddTimer(0.0f, [&log] { log.push_back("timer"); });
    level.Update(Step(0.1f));
    EXPECT_EQ(log, (Log{"-1002", "timer", "-1000"}));
}
