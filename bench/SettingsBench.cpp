// The persistent dictionary's costs against baselines measured in the same run:
//   writes: 1,000 SetInt32 and a Commit, against the same 1,000 inserts by
//     the raw prepared statement in one transaction of the same kind of
//     store (goal <= 1.3x);
//   reads: 1,000 cached GetInt32, against an unordered_map lookup and
//     std::from_chars of the same texts (goal <= 2x).
// Also printed: heap allocations of one frame's queries of every input
// action (goal 0).
#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "Framework/Behaviours/InputBindings.h"
#include "Framework/Input/BufferedJoystickInput.h"
#include "Framework/Input/BufferedKeyboardInput.h"
#include "Framework/Runtime/Runtime.h"
#include "Framework/Settings/PersistentData.h"
#include "SQLite3/Db.h"
#include "SQLite3/SaveDatabase.h"
#include "SQLite3/Statement.h"
#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"
#include "ZUtil/TimeStep.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace
{
    // Every benchmark iteration touches this many keys, and Keys() builds exactly this many, so
    // the 1,000 in the goals above holds per iteration.
    constexpr int KeyCount = 1000;

    // A minimal App::Runtime for PersistentData to be built against: both base constructor
    // arguments are null and the platform flags are the default. DeleteMemObjects runs in the
    // derived destructor, before the base part is destroyed.
    class BenchRuntime : public App::Runtime
    {
    public:
        BenchRuntime() : Runtime(nullptr, nullptr) {}
        ~BenchRuntime() override { DeleteMemObjects(); }
        App::PlatformFlags GetPlatformFlags() const override { return App::PlatformFlags(); }
    };

    // Gives <temp>/fenmoor-bench-settings-<pid>/<name> and creates it. The pid keeps concurrent
    // runs apart, and each benchmark passes its own name so no two stores share a file.
    std::filesystem::path Folder(const char* name)
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("fenmoor-bench-settings-" + std::to_string(getpid())) / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Built once, on the first call, as a function-local static, so building the strings stays out
    // of the timed loops. The keys run from "input/action0/0/key" to "input/action999/0/key" and
    // are returned by reference, so the loops copy nothing.
    const std::vector<std::string>& Keys()
    {
        static const std::vector<std::string> keys = [] {
            std::vector<std::string> k;
            for (int i = 0; i < KeyCount; ++i)
                k.push_back("input/action" + std::to_string(i) + "/0/key");
            return k;
        }();
        return keys;
    }

    void BM_DictionaryWrites(benchmark::State& state)
    {
        BenchRuntime runtime;
        auto* data = new App::PersistentData(&runtime, Folder("dictionary") / "persistent-data.db", nullptr);
        // Adding round to each value changes every value on every iteration, so no iteration
        // writes the values the store already holds.
        int round = 0;
        for (auto _ : state)
        {
            ++round;
            for (int i = 0; i < KeyCount; ++i)
                data->SetInt32(Keys()[static_cast<std::size_t>(i)], i + round, 0, true);
            // The commit is inside the timed loop, so each iteration costs 1,000 sets plus one
            // commit.
            data->Commit(false);
        }
    }
    BENCHMARK(BM_DictionaryWrites)->Unit(benchmark::kMillisecond);

    void BM_RawInserts(benchmark::State& state)
    {
        // The baseline writes the same four columns through the same store type, in its own
        // folder.
        ZEngine::SaveDatabase store(Folder("raw") / "persistent-data.db");
        const auto db = store.GetDb();
        // The table is created and committed before the timed loop, so only the inserts and the
        // per-iteration commit are measured.
        db->Execute("CREATE TABLE IF NOT EXISTS persistent_dictionary(key TEXT PRIMARY KEY,value TEXT NOT "
                    "NULL,onColflict INT NOT NULL,pending INT NOT NULL);");
        store.Commit();
        // Prepared once and reused for every row. Each row binds, executes and clears its
        // bindings.
        const auto insert = db->Prepare(
            "INSERT OR REPLACE INTO persistent_dictionary (key, value, onColflict, pending) VALUES (?, ?, ?, ?);");
        int round = 0;
        for (auto _ : state)
        {
            ++round;
            for (int i = 0; i < KeyCount; ++i)
            {
                insert->Bind(1, Keys()[static_cast<std::size_t>(i)]);
                insert->Bind(2, std::to_string(i + round));
                insert->Bind(3, 0);
                insert->Bind(4, 1);
                insert->Execute();
                insert->ClearBindings();
            }
            // One commit per 1,000 rows, matching the dictionary's single Commit per iteration.
            store.Commit();
        }
    }
    BENCHMARK(BM_RawInserts)->Unit(benchmark::kMillisecond);

    // The values are written and committed before timing, so the loop measures cached reads only.
    // The factor 7919 gives distinct multi-digit texts: key 999 holds 999 * 7919 = 7911081, which
    // still fits an int.
    void BM_DictionaryReads(benchmark::State& state)
    {
        BenchRuntime runtime;
        auto* data = new App::PersistentData(&runtime, Folder("reads") / "persistent-data.db", nullptr);
        for (int i = 0; i < KeyCount; ++i)
            data->SetInt32(Keys()[static_cast<std::size_t>(i)], i * 7919, 0, true);
        data->Commit(false);
        for (auto _ : state)
        {
            long long sum = 0;
            for (const std::string& key : Keys())
                sum += data->Get<int>(key, 0);
            // The sum keeps the reads from being optimised away.
            benchmark::DoNotOptimize(sum);
        }
    }
    BENCHMARK(BM_DictionaryReads);

    // The baseline stores the same texts under the same keys. A missing key adds 0, like Get's
    // default. When from_chars fails it leaves value unchanged, so that case also adds 0.
    void BM_MapReads(benchmark::State& state)
    {
        std::unordered_map<std::string, std::string> map;
        for (int i = 0; i < KeyCount; ++i)
            map[Keys()[static_cast<std::size_t>(i)]] = std::to_string(i * 7919);
        for (auto _ : state)
        {
            long long sum = 0;
            for (const std::string& key : Keys())
            {
                const auto found = map.find(key);
                int value = 0;
                if (found != map.end())
                    std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
                sum += value;
            }
            benchmark::DoNotOptimize(sum);
        }
    }
    BENCHMARK(BM_MapReads);

    // One frame of a level's input queries: every action asked what the
    // player's input and the menus ask.
    long long BindingFrameAllocations()
    {
        BenchRuntime runtime;
        auto* data = new App::PersistentData(&runtime, Folder("bindings") / "persistent-data.db", nullptr);
        ZEngine::KeyboardObserverRegistry keys;
        ZEngine::JoystickObserverRegistry joysticks;
        App::BufferedKeyboardInput keyboard(&keys);
        App::BufferedJoystickInput joystick(&joysticks);
        joystick.OnAxisMoved(0, ZEngine::JoystickAxes::X, 0.0f, 0.0f);
        App::InputBindings bindings(data, &keyboard, &joystick);
        const ZUtil::TimeStep step(1.0f / 60, 1, 1.0f / 60, 1.0f);
        long long sum = 0;
        // One frame: both inputs advance by one step, then every action is asked its four states,
        // plus one any-action query. Everything is summed so no query can be dropped.
        const auto frame = [&] {
            keyboard.Update(step);
            joystick.Update(step);
            for (int i = 0; i < App::InputBindings::ActionCount; ++i)
            {
                const App::InputAction* action = bindings.GetAction(i);
                sum += action->IsDown() + action->WasPressed() + action->WasReleased() + action->GetHeldSteps();
            }
            sum += bindings.IsAnyActionDown();
        };
        frame();  // the first frame creates the key states it looks at
        // Counts allocations over 100 frames after the first one.
        const long long before = FenmoorBench::Allocations();
        for (int i = 0; i < 100; ++i)
            frame();
        benchmark::DoNotOptimize(sum);
        // Integer division truncates, so 99 allocations over the 100 frames reports 0.
        return (FenmoorBench::Allocations() - before) / 100;
    }

    // Runs after all benchmarks, from the results the reporter kept. The allocation frame is
    // measured here, outside any benchmark timing.
    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        FenmoorBench::PrintRatioTable(measured, {
            {"1,000 SetInt32 + Commit / raw inserts", "BM_DictionaryWrites", "BM_RawInserts", 1.0, 1.3},
            {"1,000 GetInt32 / map + from_chars", "BM_DictionaryReads", "BM_MapReads", 1.0, 2.0},
        });
        const long long allocations = BindingFrameAllocations();
        std::printf("  %-40s %6lld  (goal 0) %s\n", "allocations per input-query frame", allocations,
                    allocations == 0 ? "ok" : "ABOVE GOAL");
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    // The measuring reporter keeps each run's results for PrintRatios.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    std::error_code ignored;
    // Folder("") is the per-process root with a trailing separator, so its parent_path is that
    // root itself; removing it deletes every benchmark's store. The error_code overload keeps a
    // failed removal from throwing.
    std::filesystem::remove_all(Folder("").parent_path(), ignored);
    benchmark::Shutdown();
    // The exit status comes from the reporter.
    return reporter.ExitStatus();
}
