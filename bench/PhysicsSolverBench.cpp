// Steps Box2D's pyramid of 20, 45 and 77 rows (210, 1035 and 3003 boxes) on
// the game's box2d, whose contact solver is its own, and on stock Box2D 2.4.1
// loaded from its module, and prints the time per step of ours against
// stock's (goal <= 1.05). Steps are the game's: 1/60 s, 10 velocity and 10
// position iterations. Sleeping is off and the pyramids settle before timing,
// so every timed step solves every contact.
//
// The machine is shared: rather than timing one world after the other, each
// iteration steps both worlds once, in alternating order, and times each
// step, so a busy moment falls on both sides alike. Runs are repeated and the
// medians printed.
#include "Box2DScenes.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace
{
    constexpr int SettleSteps = 30;
    constexpr int Rows[] = {20, 45, 77};

    double TimedStep(FenmoorTest::Box2DScene& scene)
    {
        const auto start = std::chrono::steady_clock::now();
        scene.Step(1);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void OwnAgainstStock(benchmark::State& state)
    {
        const FenmoorBox2DSceneOptions options = {int32_t(state.range(0)), 0, 0, 0};
        FenmoorTest::Box2DScene ours(FenmoorTest::OwnBox2DScenes(), options);
        FenmoorTest::Box2DScene stock(FenmoorTest::StockBox2DScenes(), options);
        ours.Step(SettleSteps);
        stock.Step(SettleSteps);

        double ownSeconds = 0.0;
        double stockSeconds = 0.0;
        bool ownFirst = true;
        for (auto _ : state)
        {
            if (ownFirst)
            {
                ownSeconds += TimedStep(ours);
                stockSeconds += TimedStep(stock);
            }
            else
            {
                stockSeconds += TimedStep(stock);
                ownSeconds += TimedStep(ours);
            }
            ownFirst = !ownFirst;
        }
        const double steps = double(state.iterations());
        state.counters["boxes"] = double(ours.BodyCount() - 1);
        state.counters["own_ms"] = 1000.0 * ownSeconds / steps;
        state.counters["stock_ms"] = 1000.0 * stockSeconds / steps;
        state.counters["ratio"] = stockSeconds > 0.0 ? ownSeconds / stockSeconds : 0.0;
    }

    // A second or more of steps per run at each size: short runs make noisy
    // ratios.
    int64_t StepsFor(int rows)
    {
        return rows <= 20 ? 2000 : rows <= 45 ? 250 : 80;
    }

    void Register()
    {
        for (const int rows : Rows)
            benchmark::RegisterBenchmark("OwnAgainstStock", OwnAgainstStock)
                ->Arg(rows)
                ->Iterations(FenmoorBench::Iterations(StepsFor(rows)))
                ->Repetitions(FenmoorBench::Repetitions(7))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nTime per step, medians, ours against stock Box2D 2.4.1 (goal <= 1.05):\n");
        for (const int rows : Rows)
        {
            const std::string run = "OwnAgainstStock/" + std::to_string(rows);
            const auto ours = measured.Counter(run, "own_ms");
            const auto stock = measured.Counter(run, "stock_ms");
            const auto ratio = measured.Counter(run, "ratio");
            if (!ours || !stock || !ratio)
                continue;
            std::printf("  %2d rows (%4d boxes): %8.3f ms against %8.3f ms, ratio %5.3f  %s\n", rows,
                rows * (rows + 1) / 2, *ours, *stock, *ratio, *ratio <= 1.05 ? "ok" : "ABOVE GOAL");
        }
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Register();
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
