// The cost of one empty frame of the application (update and render of no
// tasks, then the window's buffer swap) against a bare SFML loop that only
// clears and displays, each in its own 1280 x 720 window on the same display,
// in the same run. Prints the ratio (goal: at most 1.1). Needs an X display.
// The application's frames also count their heap allocations (goal: none
// once the frames are steady), with the frame loop's step smoothing as the
// game runs it with vertical sync on.
#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "Platform/FrameTimer.h"
#include "ZEngine/Application.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace
{
    constexpr unsigned Width = 1280;
    constexpr unsigned Height = 720;

    std::unique_ptr<sf::RenderWindow> OpenWindow(const char* title)
    {
        auto window = std::make_unique<sf::RenderWindow>(sf::VideoMode(Width, Height), title);
        window->setVerticalSyncEnabled(false);
        return window;
    }

    void BM_BareSfmlFrame(benchmark::State& state)
    {
        auto window = OpenWindow("bare");
        window->setActive(true);
        for (auto _ : state)
        {
            window->clear(sf::Color::Black);
            window->display();
        }
    }
    BENCHMARK(BM_BareSfmlFrame)->Unit(benchmark::kMicrosecond);

    struct ApplicationWindow
    {
        std::unique_ptr<sf::RenderWindow> window = OpenWindow("application");
        std::unique_ptr<ZEngine::Application> app = std::make_unique<ZEngine::Application>();
        std::filesystem::path data;

        ApplicationWindow()
        {
            window->setActive(true);
            data = std::filesystem::temp_directory_path() / "fenmoor-bench-application";
            std::filesystem::create_directories(data);
            const std::wstring folder = ZUtil::FromUtf8(FENMOOR_BINARY_DIR);
            const std::wstring dataFolder = ZUtil::FromUtf8(data.string());
            app->Initialise(0, float(Width), float(Height), 1.0f, "Linux", folder, dataFolder, dataFolder, {"en"},
                            ",desktop,keyboard", false);
            app->Start();
        }

        ~ApplicationWindow()
        {
            window->setActive(true);
            app->Stop();
            app->Shutdown();
            app.reset();
            std::filesystem::remove_all(data);
        }
    };

    // The frames before this many are not counted: caches fill, the frame
    // timer's window fills, the driver settles.
    constexpr int WarmUpFrames = 200;

    void BM_ApplicationFrame(benchmark::State& state)
    {
        ApplicationWindow rig;
        Fenmoor::Platform::FrameTimer timer(20);
        int64_t now = 0;
        // Frame times that vary as a real display's do.
        const auto frame = [&](int i) {
            now += 16000 + (i * 7919) % 1500;
            const ZUtil::TimeStep step = timer.MakeStep(timer.Measure(now), true);
            rig.app->Update(step);
            rig.app->Render();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame(i);
        long long allocations = 0;
        int i = 0;
        for (auto _ : state)
        {
            const long long before = FenmoorBench::Allocations();
            frame(i++);
            allocations += FenmoorBench::Allocations() - before;
            rig.window->display();
        }
        state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
    }
    BENCHMARK(BM_ApplicationFrame)->Unit(benchmark::kMicrosecond);

    // The application's own share: update and render without the swap.
    void BM_ApplicationUpdateRender(benchmark::State& state)
    {
        ApplicationWindow rig;
        const ZUtil::TimeStep step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
        for (auto _ : state)
        {
            rig.app->Update(step);
            rig.app->Render();
        }
        rig.window->display();
    }
    BENCHMARK(BM_ApplicationUpdateRender)->Unit(benchmark::kMicrosecond);

    // Prints the empty application frame's time against the bare loop's.
    void PrintRatio(const FenmoorBench::MeasuringReporter& measured)
    {
        const auto bare = measured.Seconds("BM_BareSfmlFrame");
        const auto app = measured.Seconds("BM_ApplicationFrame");
        if (!bare || !app || *bare <= 0.0)
            return;
        const double ratio = *app / *bare;
        std::printf("\nEmpty application frame / bare SFML frame: %.3f  %s\n", ratio,
                    ratio <= 1.1 ? "ok (goal <= 1.10)" : "ABOVE GOAL (1.10)");
        if (const auto allocations = measured.Counter("BM_ApplicationFrame", "allocations_per_frame"))
            std::printf("Heap allocations per steady application frame: %.2f  %s\n", *allocations,
                        *allocations == 0.0 ? "ok (goal 0)" : "ABOVE GOAL (0)");
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
