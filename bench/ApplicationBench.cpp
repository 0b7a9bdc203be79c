// The cost of one empty frame of the application (update and render of no
// tasks, then the window's buffer swap) against a bare SFML loop that only
// clears and displays, each in its own 1280 x 720 window on the same display,
// in the same run. Prints the ratio (goal: at most 1.1). Needs an X display.
#include "ZEngine/Application.h"
#include "ZEngine/IPlatformSupport.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace ZEngine
{
    // The desktop platform layer is not linked into the benchmark.
    std::unique_ptr<IPlatformSupport> CreatePlatformSupport(Application*)
    {
        class NoPlatformSupport : public IPlatformSupport
        {
        public:
            void OpenUrl(const std::string&, bool) override {}
            bool CanOpenUrl(const std::string&) override { return false; }
            void SendPlatformCommand(const std::string&) override {}
            bool HasPlatformFeature(const std::string&) override { return false; }
            bool IsPlatformFeatureAllowed(const std::string&) override { return true; }
            void ExitApplication() override {}
            void SetMenuIsExit(bool) override {}
        };
        return std::make_unique<NoPlatformSupport>();
    }
}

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

    void BM_ApplicationFrame(benchmark::State& state)
    {
        ApplicationWindow rig;
        const ZUtil::TimeStep step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
        for (auto _ : state)
        {
            rig.app->Update(step);
            rig.app->Render();
            rig.window->display();
        }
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

    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns(const std::vector<Run>& runs) override
        {
            // Single runs, or the mean when runs are repeated.
            for (const Run& run : runs)
            {
                const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
                const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
                if (single || mean)
                    m_Seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
            }
            ConsoleReporter::ReportRuns(runs);
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            const auto bare = m_Seconds.find("BM_BareSfmlFrame");
            const auto app = m_Seconds.find("BM_ApplicationFrame");
            if (bare == m_Seconds.end() || app == m_Seconds.end() || bare->second <= 0.0)
                return;
            const double ratio = app->second / bare->second;
            std::printf("\nEmpty application frame / bare SFML frame: %.3f  %s\n", ratio,
                        ratio <= 1.1 ? "ok (goal <= 1.10)" : "ABOVE GOAL (1.10)");
        }

    private:
        std::map<std::string, double> m_Seconds;
    };
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
