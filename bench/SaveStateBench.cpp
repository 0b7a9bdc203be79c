// A level of 10,000 objects on two layers, read from builder-written records:
// its save and its load (which snapshots what it visits first) against a
// memcpy of the saved bytes; and SetPosition on every object with two change
// listeners each against storing the two floats and calling two functions.
#include "BenchSupport.h"
#include "LevelSketch.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
    constexpr int ObjectCount = 10000;

    // Built once and shared by every benchmark below, so each sees what earlier runs left behind;
    // for example SetPosition's moves accumulate on the same objects.
    struct Level
    {
        std::unique_ptr<App::LevelRuntime> runtime = std::make_unique<App::LevelRuntime>(nullptr, nullptr);
        std::vector<App::InstanceEntity*> objects;
        App::SaveStateStore* store = nullptr;
        // Summed by both listeners on every change they hear, then handed to DoNotOptimize so the
        // listener work cannot be dropped.
        int64_t heard = 0;

        Level()
        {
            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(1, {{"width", "1920"}, {"height", "1080"}});
            sketch.AddLayer(2, 1);
            sketch.AddLayer(3, 1);
            for (int i = 0; i < ObjectCount; ++i)
                sketch.AddInstance(100 + i, 2 + i % 2, {{"x", std::to_string(i)}, {"y", std::to_string(i % 97)}});
            sketch.ReadInto(*runtime);
            runtime->GetEntitiesOfType(objects);
            for (App::InstanceEntity* object : objects)
            {
                // Capturing this is sound here because the Level lives in a function-local static
                // and is never moved.
                object->AddChangeListener([this](const uint32_t& mask) { heard += mask; }, 0, 0xFFFFFFFFu);
                object->AddChangeListener([this](const uint32_t&) { ++heard; }, 1, 4);
            }
            // The store capacity is 1 << 20, that is 1,048,576.
            store = runtime->CreateSaveStateStore(1 << 20);
            // Saving once here gives Load and Memcpy real data even when the Save benchmark is
            // filtered out or runs after them.
            runtime->GetSaveStateManager()->Save(store, 3);
        }
    };

    Level& GetLevel()
    {
        // Constructed on the first call, which sits inside a benchmark function but before its
        // timed loop, so the build is not measured.
        static Level level;
        return level;
    }

    void Save(benchmark::State& state)
    {
        Level& level = GetLevel();
        for (auto _ : state)
            level.runtime->GetSaveStateManager()->Save(level.store, 3);
        // Reports the store's size after the last save, which PrintSummary prints beside the
        // timings.
        state.counters["bytes"] = static_cast<double>(level.store->GetSize());
    }

    void Load(benchmark::State& state)
    {
        Level& level = GetLevel();
        // Loads the same saved bytes each iteration, so every pass restores identical state.
        for (auto _ : state)
            level.runtime->GetSaveStateManager()->Load(level.store);
    }

    void Memcpy(benchmark::State& state)
    {
        const std::vector<char>& bytes = GetLevel().store->GetBuffer();
        // Allocated outside the loop so only the copy is timed. ClobberMemory then keeps the copy
        // from being optimised away.
        std::vector<char> copy(bytes.size());
        for (auto _ : state)
        {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::ClobberMemory();
        }
    }

    void SetPosition(benchmark::State& state)
    {
        Level& level = GetLevel();
        float offset = 0.0f;
        for (auto _ : state)
        {
            // The offset grows each iteration, so every call gets a new x: object 0 goes 0 → 1 → 3
            // over two iterations.
            offset += 1.0f;
            for (App::InstanceEntity* object : level.objects)
                object->SetPosition(object->GetX() + offset, object->GetY());
        }
        benchmark::DoNotOptimize(level.heard);
    }

    // The baseline: what a hand-written program does for the same move. It
    // stores the two floats, moves the bounds around them as the instance does
    // (its half extent is fixed while only the position changes) and calls two
    // functions per object.
    int64_t g_Heard = 0;
    // Kept out of line so each call stays a real call, matching the two listener calls per object
    // in SetPosition.
    __attribute__((noinline)) void FirstListener(uint32_t mask) { g_Heard += mask; }
    __attribute__((noinline)) void SecondListener(uint32_t) { ++g_Heard; }

    void StoreAndCall(benchmark::State& state)
    {
        struct Plain
        {
            float x = 0.0f, y = 0.0f;
            float halfExtentX = 16.0f, halfExtentY = 16.0f;
            float lowerX = 0.0f, lowerY = 0.0f, upperX = 0.0f, upperY = 0.0f;
        };
        // All ObjectCount entries start at 0,0 with a half extent of 16.
        std::vector<Plain> objects(ObjectCount);
        float offset = 0.0f;
        for (auto _ : state)
        {
            offset += 1.0f;
            for (Plain& object : objects)
            {
                const float x = object.x + offset;
                const float y = object.y;
                object.x = x;
                object.y = y;
                // With x = 5, the bounds run from -11 to 21 on that axis.
                object.lowerX = x - object.halfExtentX;
                object.lowerY = y - object.halfExtentY;
                object.upperX = x + object.halfExtentX;
                object.upperY = y + object.halfExtentY;
                FirstListener(4);
                SecondListener(4);
            }
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(g_Heard);
    }

    BENCHMARK(Save)->Unit(benchmark::kMillisecond);
    BENCHMARK(Load)->Unit(benchmark::kMillisecond);
    BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);
    BENCHMARK(SetPosition)->Unit(benchmark::kMillisecond);
    BENCHMARK(StoreAndCall)->Unit(benchmark::kMillisecond);

    // Each lookup may be empty, and a line is printed only when its values exist. A ratio is
    // printed only when its divisor is above zero.
    void PrintSummary(const FenmoorBench::MeasuringReporter& measured)
    {
        const auto save = measured.Seconds("Save");
        const auto load = measured.Seconds("Load");
        const auto copy = measured.Seconds("Memcpy");
        const auto bytes = measured.Counter("Save", "bytes");
        std::printf("\nSaved level of %d objects:", ObjectCount);
        if (bytes)
            std::printf(" %.0f bytes", *bytes);
        std::printf("\n");
        // For example, a save of 0.0024 s prints "2.400 ms ok". With a memcpy of 0.0003 s it adds
        // "8.0 x memcpy".
        if (save && copy && *copy > 0.0)
            std::printf("  save %.3f ms (goal <= 3 ms) %s, %.1f x memcpy\n", *save * 1e3,
                        *save <= 3e-3 ? "ok" : "ABOVE GOAL", *save / *copy);
        if (load && copy && *copy > 0.0)
            std::printf("  load %.3f ms (goal <= 6 ms) %s, %.1f x memcpy\n", *load * 1e3,
                        *load <= 6e-3 ? "ok" : "ABOVE GOAL", *load / *copy);
        const auto moved = measured.Seconds("SetPosition");
        const auto plain = measured.Seconds("StoreAndCall");
        if (moved && plain && *plain > 0.0)
        {
            const double ratio = *moved / *plain;
            std::printf("  SetPosition with two listeners / store and two calls: %.2f (goal <= 3) %s\n", ratio,
                        ratio <= 3.0 ? "ok" : "ABOVE GOAL");
        }
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    // The reporter keeps each run's time and counters so PrintSummary can read them back by name.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    // The exit status comes from the reporter rather than from the goal checks printed above.
    return reporter.ExitStatus();
}
