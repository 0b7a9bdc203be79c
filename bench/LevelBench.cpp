// A level file of N objects (eight properties and one behaviour each) on four layers, written
// by the data builder: read by the level runtime through its set-up calls,
// against gzread of the same file; the per-object time at 100,000 against
// that at 10,000; and the level's teardown against its load.
#include "BenchSupport.h"
#include "LevelSketch.h"
#include "DataBuilder/LevelFileWriter.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // Each object count is written once per process and its path cached in the map; later calls
    // return the cached path. The process id and the count in the file name keep sizes and
    // concurrent runs apart.
    std::filesystem::path LevelFile(int objects)
    {
        static std::map<int, std::filesystem::path> files;
        auto found = files.find(objects);
        if (found != files.end())
            return found->second;
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(1, {{"width", "1920"}, {"height", "1080"}});
        for (uint64_t layer = 0; layer < 4; ++layer)
            sketch.AddLayer(10 + layer, 1, {{"z", std::to_string(layer)}});
        for (int i = 0; i < objects; ++i)
        {
            // Instance ids 1000 + i. i % 4 spreads objects over the four layers, and x and y wrap
            // within the 1920 × 1080 layout.
            sketch.AddInstance(1000 + i, 10 + i % 4,
                               {{"x", std::to_string(i % 1920)}, {"y", std::to_string(i % 1080)},
                                {"name", "Object" + std::to_string(i)}, {"health", "100"}, {"speed", "2.5"},
                                {"visible", "true"}, {"tint", "1,1,1,1"}, {"group", std::to_string(i % 7)}});
            // One behaviour each, made through the registry like any other.
            DB::BehaviourRecord behaviour;
            // 5000000 + i stays above every instance id, whose highest is 100999 at 100,000
            // objects.
            behaviour.id = 5000000 + uint64_t(i);
            behaviour.name = "SoundOverrides";
            sketch.instances.back().object.behaviours.push_back(behaviour);
        }
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("fenmoor-bench-level-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(objects) + ".plevel");
        DB::WriteLevelFileTo(file, sketch.ToLevelFile());
        return files.emplace(objects, file).first->second;
    }

    App::ProjectRuntime& Project()
    {
        // Built on first use. Load calls Project() before the level is constructed, so the
        // behaviours are registered before any level is read.
        static const std::unique_ptr<App::ProjectRuntime> project = [] {
            // The game's behaviours, as the framework registers them at start.
            App::RegisterBehaviours();
            const std::vector<char> bytes = DB::ProjectBytes(DB::ProjectRecord());
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
        }();
        return *project;
    }

    std::unique_ptr<App::LevelRuntime> Load(const std::filesystem::path& file)
    {
        // The reader stays alive until the level runtime has finished reading from it.
        const auto reader = ZUtil::BinaryReader::OpenGzipFile(file.wstring());
        auto level = std::make_unique<App::LevelRuntime>(nullptr, &Project(), *reader);
        // Part of the timed load, so the set-up calls queued while reading count toward it.
        level->StartDeferredCalls();
        return level;
    }

    void BM_LoadLevel(benchmark::State& state)
    {
        // The file is written here, before the timed loop, on the first call for this size.
        const std::filesystem::path file = LevelFile(static_cast<int>(state.range(0)));
        for (auto _ : state)
        {
            auto level = Load(file);
            benchmark::DoNotOptimize(level.get());
            state.PauseTiming(); // the load is measured, not the teardown
            level.reset();
            state.ResumeTiming();
        }
    }
    BENCHMARK(BM_LoadLevel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

    void BM_TeardownLevel(benchmark::State& state)
    {
        const std::filesystem::path file = LevelFile(10000);
        for (auto _ : state)
        {
            // Only the level's destruction is timed.
            state.PauseTiming();
            auto level = Load(file);
            state.ResumeTiming();
            level.reset();
        }
    }
    BENCHMARK(BM_TeardownLevel)->Unit(benchmark::kMillisecond);

    void BM_GzreadLevel(benchmark::State& state)
    {
        const std::filesystem::path file = LevelFile(10000);
        // Reads the same 10,000-object file through a 64 KiB buffer as the baseline for the load.
        std::vector<char> buffer(1 << 16);
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(FenmoorBench::GzreadAll(file, buffer));
        }
    }
    BENCHMARK(BM_GzreadLevel)->Unit(benchmark::kMillisecond);

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        // The per-object row divides by 10.0 because 100,000 objects are ten times 10,000.
        // Teardown's goal is half of load.
        FenmoorBench::PrintRatioTable(measured, {
            {"level load / gzread (10,000)", "BM_LoadLevel/10000", "BM_GzreadLevel", 1.0, 8.0},
            {"per object at 100,000 / at 10,000", "BM_LoadLevel/100000", "BM_LoadLevel/10000", 10.0, 1.2},
            {"teardown / load (10,000)", "BM_TeardownLevel", "BM_LoadLevel/10000", 1.0, 0.5},
        });
    }
}

int main(int argc, char** argv)
{
    // Keep freed memory in the process, so every iteration does not fault
    // its pages in again (see FrameworkBench.cpp).
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    // Removes the files written for both sizes; errors are ignored.
    for (int objects : {10000, 100000})
    {
        std::error_code ignored;
        std::filesystem::remove(LevelFile(objects), ignored);
    }
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
