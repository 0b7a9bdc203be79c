// Entity framework costs against baselines measured in the same run:
//   update listeners: 10,000 listeners of a level dispatched, against a
//     vector of the same std::function calls (goal <= 3x);
//   deferred calls: 100,000 queued and flushed, per call, against 10,000
//     (goal <= 1.5x: near-linear growth);
//   project reading: a 5,000-class project (8 properties and one behaviour
//     each) read by the project runtime, against gzread of the same file
//     (goal <= 5x).
#include "BenchSupport.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"

#include <malloc.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    constexpr int ListenerCount = 10000;

    void BM_UpdateListeners(benchmark::State& state)
    {
        App::LevelRuntime level(nullptr, nullptr);
        int64_t sum = 0;
        for (int i = 0; i < ListenerCount; ++i)
            level.AddUpdateListener([&sum, i](const ZUtil::TimeStep&) { sum += i; }, i % 7 - 3);
        const ZUtil::TimeStep step(1.0f / 60, 1, 1.0f / 60, 1.0f);
        for (auto _ : state)
            level.Update(step);
        benchmark::DoNotOptimize(sum);
        state.SetItemsProcessed(state.iterations() * ListenerCount);
    }
    BENCHMARK(BM_UpdateListeners);

    void BM_FunctionVector(benchmark::State& state)
    {
        std::vector<std::function<void(const ZUtil::TimeStep&)>> calls;
        int64_t sum = 0;
        for (int i = 0; i < ListenerCount; ++i)
            calls.push_back([&sum, i](const ZUtil::TimeStep&) { sum += i; });
        const ZUtil::TimeStep step(1.0f / 60, 1, 1.0f / 60, 1.0f);
        for (auto _ : state)
            for (const auto& call : calls)
                call(step);
        benchmark::DoNotOptimize(sum);
        state.SetItemsProcessed(state.iterations() * ListenerCount);
    }
    BENCHMARK(BM_FunctionVector);

    // Queued as a level's objects queue them: a few keys, many calls each.
    void BM_DeferredCalls(benchmark::State& state)
    {
        const int count = static_cast<int>(state.range(0));
        const int32_t keys[] = {-8000, -7000, -6000, -4000, 0, 0, 0, 5};
        int64_t sum = 0;
        for (auto _ : state)
        {
            App::LevelRuntime level(nullptr, nullptr);
            for (int i = 0; i < count; ++i)
                level.AddDeferredCall([&sum, i] { sum += i; }, keys[i % 8]);
            level.StartDeferredCalls();
        }
        benchmark::DoNotOptimize(sum);
        state.SetItemsProcessed(state.iterations() * count);
    }
    BENCHMARK(BM_DeferredCalls)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);


    std::filesystem::path ProjectFile()
    {
        static const std::filesystem::path path = [] {
            using namespace Fenmoor::DataBuilder;
            ProjectRecord project;
            project.id = 1;
            project.properties = {{"name", "Bench"}};
            for (uint64_t c = 0; c < 5000; ++c)
            {
                ObjectRecord object;
                object.id = 1000 + c;
                for (int p = 0; p < 8; ++p)
                    object.properties.push_back({"property" + std::to_string(p), std::to_string(c * 8 + p)});
                object.animationSet = "class" + std::to_string(c) + ".anim";
                object.behaviours = {{100000 + c, "EmptyBehaviour", {{"activatePriority", "0"}}, ""}};
                project.classes.push_back(object);
            }
            const std::filesystem::path file =
                std::filesystem::temp_directory_path() / ("fenmoor-bench-project-" + std::to_string(::getpid()) + ".pgame");
            WriteProjectFile(file, project);
            return file;
        }();
        return path;
    }

    void BM_ReadProject(benchmark::State& state)
    {
        const std::filesystem::path file = ProjectFile();
        for (auto _ : state)
        {
            const auto reader = ZUtil::BinaryReader::OpenGzipFile(file.wstring());
            auto project = std::make_unique<App::ProjectRuntime>(nullptr, *reader);
            benchmark::DoNotOptimize(project->GetProjectEntity());
            // Reading is measured, not the project's teardown.
            state.PauseTiming();
            project.reset();
            state.ResumeTiming();
        }
    }
    BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

    void BM_GzreadProject(benchmark::State& state)
    {
        const std::filesystem::path file = ProjectFile();
        std::vector<char> buffer(1 << 16);
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(FenmoorBench::GzreadAll(file, buffer));
        }
    }
    BENCHMARK(BM_GzreadProject)->Unit(benchmark::kMillisecond);

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        FenmoorBench::PrintRatioTable(measured, {
            {"update listeners / function vector", "BM_UpdateListeners", "BM_FunctionVector", 1.0, 3.0},
            {"deferred call at 100,000 / at 10,000", "BM_DeferredCalls/100000", "BM_DeferredCalls/10000", 10.0, 1.5},
            {"project read / gzread", "BM_ReadProject", "BM_GzreadProject", 1.0, 5.0},
        });
    }
}

int main(int argc, char** argv)
{
    // Keep freed memory in the process: otherwise every iteration's large
    // queues are handed back to the kernel and faulted in again, and on a
    // virtual machine those page faults outweigh the work being measured
    // many times over (100,000 queued calls: ~40 ms instead of ~2 ms).
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    std::error_code ignored;
    std::filesystem::remove(ProjectFile(), ignored);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
