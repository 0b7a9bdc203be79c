// Start-up and frame pacing of the game.
//  - ProcessToFirstFrame: from starting the real executable to its first
//    shown frame, with an empty data folder (stores created) and with the
//    stores of an earlier run (stores opened); with the default settings
//    (full screen at the desktop size, anti-aliasing, vertical sync) and,
//    for comparison, in a small window without vertical sync. The benchmark
//    keeps a connection of its own to the display while the game starts, as
//    a desktop's other programs do (a bare X server resets when its last
//    client leaves, and the next one waits for that); one run starts the
//    game alone on the server. Needs a display (xvfb-run). Goal: 500 ms
//    with the default settings.
//  - StoreOpen: opening the settings store alone, new and existing; most of
//    it is the key derivation of the encrypted database.
//  - DesktopQuery: the display's video modes against its desktop size.
//  - Smoothing: the jitter (standard deviation) of the update step against
//    that of the raw frame times over a fixed noisy frame sequence, with
//    vertical sync on; the goal is a quarter or less.
#include "BenchSupport.h"
#include "Platform/DisplayCheck.h"
#include "Platform/FrameTimer.h"
#include "Platform/PlatformSaveData.h"
#include "Platform/VideoModes.h"
#include "ZUtil/TrimmedMeanWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
    fs::path NewFolder(const std::string& hint)
    {
        static int counter = 0;
        const char* tmp = std::getenv("TMPDIR");
        const fs::path dir = fs::path(tmp && *tmp ? tmp : "/tmp") /
                             ("fenmoor-bench-" + hint + "-" + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        return dir;
    }

    // Runs the game with home at root until it reports its first frame;
    // answers the seconds that took, then ends it.
    double RunToFirstFrame(const fs::path& root, bool smallWindow)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe failed");
        const std::string game = std::string(FENMOOR_BINARY_DIR) + "/Fenmoor";
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            ::setenv("HOME", root.c_str(), 1);
            ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
            ::setenv("TMPDIR", root.c_str(), 1);
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            if (smallWindow)
                ::execl(game.c_str(), game.c_str(), "-fullscreen", "0", "-width", "640", "-height", "480",
                        "-vsync", "0", static_cast<char*>(nullptr));
            else
                ::execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        std::string output;
        char buffer[4096];
        double seconds = -1.0;
        for (;;)
        {
            const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(got));
            if (output.find("First frame shown.") != std::string::npos)
            {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        ::kill(pid, SIGTERM);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (seconds < 0)
            throw std::runtime_error("the game showed no frame:\n" + output);
        return seconds;
    }

    // Args: existing stores (0: an empty data folder), a small window
    // without vertical sync (0: the default settings), another client on
    // the display (0: the game alone on the server).
    void ProcessToFirstFrame(benchmark::State& state)
    {
        std::string problem;
        Fenmoor::Platform::DisplayConnection other = Fenmoor::Platform::ConnectToDisplay(problem);
        if (!other)
        {
            state.SkipWithError(problem.c_str());
            return;
        }
        const bool existing = state.range(0) != 0;
        const bool smallWindow = state.range(1) != 0;
        if (state.range(2) == 0)
            other.Close();
        const fs::path kept = NewFolder("kept");
        if (existing)
            RunToFirstFrame(kept, smallWindow);
        for (auto _ : state)
        {
            const fs::path root = existing ? kept : NewFolder("empty");
            state.SetIterationTime(RunToFirstFrame(root, smallWindow));
            if (!existing)
                fs::remove_all(root);
        }
        fs::remove_all(kept);
        std::string label = existing ? "existing stores" : "empty data folder";
        label += smallWindow ? ", 640x480 window without vertical sync" : ", default settings";
        label += state.range(2) != 0 ? "" : ", game alone on the display";
        state.SetLabel(label);
    }
    BENCHMARK(ProcessToFirstFrame)
        ->Args({0, 0, 1})
        ->Args({1, 0, 1})
        ->Args({1, 1, 1})
        ->Args({1, 0, 0})
        ->Iterations(FenmoorBench::Iterations(8))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    void StoreOpen(benchmark::State& state)
    {
        const bool existing = state.range(0) != 0;
        const fs::path kept = NewFolder("store");
        if (existing)
            Fenmoor::Platform::PlatformSaveData{kept};
        for (auto _ : state)
        {
            state.PauseTiming();
            const fs::path folder = existing ? kept : NewFolder("store-new");
            state.ResumeTiming();
            Fenmoor::Platform::PlatformSaveData store(folder);
            benchmark::DoNotOptimize(store.GetUserVersion());
        }
        state.SetLabel(existing ? "existing file" : "new file");
    }
    BENCHMARK(StoreOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

    // What start-up no longer waits for: the full mode list (the server
    // probes its outputs) against the desktop size alone.
    void DesktopQuery(benchmark::State& state)
    {
        std::string problem;
        if (!Fenmoor::Platform::CanReachDisplay(problem))
        {
            state.SkipWithError(problem.c_str());
            return;
        }
        const bool modes = state.range(0) != 0;
        for (auto _ : state)
        {
            if (modes)
                benchmark::DoNotOptimize(Fenmoor::Platform::QueryVideoModes().sizes.size());
            else
                benchmark::DoNotOptimize(Fenmoor::Platform::QueryDesktopSize().width);
        }
        state.SetLabel(modes ? "video modes (SFML, RandR)" : "desktop size (screen size)");
    }
    BENCHMARK(DesktopQuery)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

    double StandardDeviation(const std::vector<double>& values)
    {
        double mean = 0.0;
        for (double v : values)
            mean += v;
        mean /= static_cast<double>(values.size());
        double sum = 0.0;
        for (double v : values)
            sum += (v - mean) * (v - mean);
        return std::sqrt(sum / static_cast<double>(values.size()));
    }

    // 3000 frames of a 60 Hz display: timer noise (1.5 ms), and when hitches
    // are on, a missed refresh every 37 frames and a 120 ms stall every 211.
    std::vector<float> NoisyFrames(bool hitches)
    {
        std::mt19937 engine(20211214);
        std::normal_distribution<double> noise(0.0, 0.0015);
        std::vector<float> frames;
        for (int i = 0; i < 3000; ++i)
        {
            double frame = 1.0 / 60.0 + noise(engine);
            if (hitches && i % 37 == 36)
                frame += 1.0 / 60.0;
            if (hitches && i % 211 == 210)
                frame = 0.12;
            frames.push_back(static_cast<float>(std::max(frame, 0.001)));
        }
        return frames;
    }

    // Step jitter against frame jitter over the sequence: arg 0 is the
    // hitch-free sequence, arg 1 the one with hitches. Arg 2 counts each
    // frame twice in a window of the same length (so it spans half as many
    // frames), to show what that choice costs.
    void Smoothing(benchmark::State& state)
    {
        const bool hitches = state.range(0) != 0;
        const bool twice = state.range(1) != 0;
        const std::vector<float> frames = NoisyFrames(hitches);
        std::vector<double> raw;
        std::vector<double> steps;
        for (auto _ : state)
        {
            Fenmoor::Platform::FrameTimer timer(20);
            ZUtil::TrimmedMeanWindow doubled(20, 5);
            raw.clear();
            steps.clear();
            for (float frame : frames)
            {
                raw.push_back(frame);
                if (twice)
                {
                    doubled.Push(frame);
                    doubled.Push(frame);
                    steps.push_back(std::min(doubled.GetMean(), Fenmoor::Platform::FrameTimer::MaxStepTime));
                }
                else
                {
                    steps.push_back(timer.MakeStep(frame, true).GetUnpausedDelta());
                }
            }
            benchmark::DoNotOptimize(steps.data());
        }
        // The first window's worth of steps is the smoother filling up.
        steps.erase(steps.begin(), steps.begin() + 20);
        raw.erase(raw.begin(), raw.begin() + 20);
        const double rawJitter = StandardDeviation(raw);
        const double stepJitter = StandardDeviation(steps);
        state.counters["raw_jitter_ms"] = rawJitter * 1000.0;
        state.counters["step_jitter_ms"] = stepJitter * 1000.0;
        state.counters["ratio"] = stepJitter / rawJitter;
        std::string label = hitches ? "noise, missed refreshes, stalls" : "timer noise only";
        label += twice ? "; frames counted twice" : "; goal ratio <= 0.25";
        state.SetLabel(label);
    }
    BENCHMARK(Smoothing)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto ms = [&](const char* run) { return reporter.Seconds(run).value_or(0.0) * 1000.0; };
    const auto ratio = [&](const char* run) { return reporter.Counter(run, "ratio").value_or(0.0); };
    if (reporter.Seconds("ProcessToFirstFrame/0/0/1"))
        std::printf("start to first frame with the default settings (goal <= 500 ms): empty data folder %.0f ms, "
                    "existing stores %.0f ms; 640x480 window without vertical sync %.0f ms; game alone on the "
                    "display %.0f ms\n",
                    ms("ProcessToFirstFrame/0/0/1"), ms("ProcessToFirstFrame/1/0/1"), ms("ProcessToFirstFrame/1/1/1"),
                    ms("ProcessToFirstFrame/1/0/0"));
    if (reporter.Seconds("StoreOpen/0"))
        std::printf("settings store opening (mostly key derivation): new file %.1f ms, existing file %.1f ms\n",
                    ms("StoreOpen/0"), ms("StoreOpen/1"));
    if (reporter.Seconds("DesktopQuery/1"))
        std::printf("display queries: video modes %.1f ms, desktop size alone %.1f ms\n", ms("DesktopQuery/1"),
                    ms("DesktopQuery/0"));
    if (reporter.Counter("Smoothing/0/0", "ratio"))
        std::printf("step jitter / frame jitter (goal <= 0.25): %.3f with missed refreshes and stalls, %.3f with "
                    "timer noise only; frames counted twice: %.3f and %.3f\n",
                    ratio("Smoothing/1/0"), ratio("Smoothing/0/0"), ratio("Smoothing/1/1"), ratio("Smoothing/0/1"));
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
