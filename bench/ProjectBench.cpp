// Switching levels costs what building the new level and deleting the old
// one cost, and nothing more; a frame while the screen fades and the input
// bindings are read allocates nothing.
#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Behaviours/InputBindings.h"
#include "Framework/Input/BufferedJoystickInput.h"
#include "Framework/Input/BufferedKeyboardInput.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{
    // The demo level is built only on the first call. The function-local static then returns the
    // same folder for the rest of the process. Putting the process id in the folder name keeps
    // concurrent runs from sharing or deleting each other's files.
    std::filesystem::path Media()
    {
        static const std::filesystem::path folder = [] {
            const auto path =
                std::filesystem::temp_directory_path() / ("fenmoor-bench-project-" + std::to_string(getpid()));
            Fenmoor::DataBuilder::BuildDemoLevel(path);
            return path;
        }();
        return folder;
    }

    // The path goes through UTF-8 into a wide string because LoadLevelFile takes a std::wstring.
    std::wstring DemoLevelPath() { return ZUtil::FromUtf8((Media() / "Levels" / "Demo.plevel").string()); }

    // The demo project without an application: a switch happens at once,
    // with nothing to fade.
    std::unique_ptr<App::ProjectRuntime> DemoProject()
    {
        // Behaviours are registered before the project runtime is read from the serialized demo
        // project record. Each benchmark calls this function and gets its own project.
        App::RegisterBehaviours();
        const std::vector<char> bytes = Fenmoor::DataBuilder::ProjectBytes(Fenmoor::DataBuilder::DemoProject());
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
    }

    const App::ProjectRuntime::Colour Black(0.0f, 0.0f, 0.0f, 1.0f);

    void BM_SwitchDemoLevel(benchmark::State& state)
    {
        const auto project = DemoProject();
        const std::wstring path = DemoLevelPath();
        // One load before the loop makes sure a level is already current. Every timed iteration is
        // then a true switch: the old level is deleted and a new one is built from the file.
        project->LoadLevelFile(path, true, 0.0f, 0.0f, Black);
        for (auto _ : state)
            project->LoadLevelFile(path, true, 0.0f, 0.0f, Black);
        // Checked after the loop so the check adds nothing to the timing. If no level is current,
        // the run is reported as an error instead of a misleadingly cheap switch time.
        if (!project->GetCurrentLevel())
            state.SkipWithError("the demo level was not built");
    }
    BENCHMARK(BM_SwitchDemoLevel)->Unit(benchmark::kMillisecond);

    // The baseline: the level built from the same file and deleted.
    void BM_LoadAndTeardownDemoLevel(benchmark::State& state)
    {
        const auto project = DemoProject();
        const std::wstring path = DemoLevelPath();
        for (auto _ : state)
        {
            // The gzip file is opened and read on every iteration, as a switch must read it. The
            // level is destroyed at the end of each iteration's scope, so the time covers both
            // building and teardown.
            const auto reader = ZUtil::BinaryReader::OpenGzipFile(path);
            App::LevelRuntime level(nullptr, project.get(), *reader);
            level.StartDeferredCalls();
        }
    }
    BENCHMARK(BM_LoadAndTeardownDemoLevel)->Unit(benchmark::kMillisecond);

    // Allocations per frame while a long fade runs and every action of the
    // bindings is read, as the level's input and menus read them.
    long long FadeFrameAllocations()
    {
        // Registries with no devices behind them, so every action reads as not pressed. What is
        // measured is the cost of reading, not of handling input.
        ZEngine::KeyboardObserverRegistry keys;
        ZEngine::JoystickObserverRegistry joysticks;
        App::BufferedKeyboardInput keyboard(&keys);
        App::BufferedJoystickInput joystick(&joysticks);
        App::InputBindings bindings(nullptr, &keyboard, &joystick);
        App::FadeTask fade(nullptr);
        fade.StartFade(App::FadeTask::Colour(0, 0, 0, 0), App::FadeTask::Colour(0, 0, 0, 1), 1000.0f, 2, 1,
                       [] {});
        const ZUtil::TimeStep step(1.0f / 60, 1, 1.0f / 60, 1.0f);
        long long sum = 0;
        const auto frame = [&] {
            fade.Update(step);
            keyboard.Update(step);
            joystick.Update(step);
            // Every binding action is read each frame. Adding the results into sum keeps the reads
            // from being optimised away.
            for (int i = 0; i < App::InputBindings::ActionCount; ++i)
            {
                const App::InputAction* action = bindings.GetAction(i);
                sum += action->IsDown() + action->WasPressed() + action->GetHeldSteps();
            }
        };
        for (int i = 0; i < 5; ++i)
            frame(); // through the hold into the colour change
        // Counted over 100 frames with integer division. For example, 250 allocations report 2,
        // and fewer than 100 report 0.
        const long long before = FenmoorBench::Allocations();
        for (int i = 0; i < 100; ++i)
            frame();
        benchmark::DoNotOptimize(sum);
        return (FenmoorBench::Allocations() - before) / 100;
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    FenmoorBench::PrintRatioTable(reporter, {
        {"demo level switch / load + teardown", "BM_SwitchDemoLevel", "BM_LoadAndTeardownDemoLevel", 1.0, 1.1},
    });
    // Measured once, after the benchmarks and outside the benchmark library's timing.
    const long long allocations = FadeFrameAllocations();
    std::printf("  %-40s %6lld  (goal 0) %s\n", "allocations per frame while fading", allocations,
                allocations == 0 ? "ok" : "ABOVE GOAL");
    // The error_code overload means a failed delete does not throw. If every benchmark was
    // filtered out, Media() builds the folder here only to remove it.
    std::error_code ignored;
    std::filesystem::remove_all(Media(), ignored);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
