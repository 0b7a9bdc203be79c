// Steps Box2D's pyramid of 20, 45 and 77 rows (210, 1035 and 3003 boxes) on
// the game's box2d, whose contact solver is its own, and on stock Box2D 2.4.1
// loaded from its module, and prints the time per step of ours against
// stock's (goal <= 1.05). Steps are the game's: 1/60 s, 10 velocity and 10
// position iterations. Sleeping is off and the pyramid settles before timing,
// so every timed step solves every contact; both sides time the same steps of
// the same scene, repeated and interleaved at random to spread the machine's
// noise over both.
#include "Box2DScenes.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    constexpr int SettleSteps = 30;
    constexpr int Rows[] = {20, 45, 77};

    void Pyramid(benchmark::State& state, const FenmoorBox2DScenes& (*scenes)())
    {
        const FenmoorBox2DSceneOptions options = {int32_t(state.range(0)), 0, 0, 0};
        FenmoorTest::Box2DScene scene(scenes(), options);
        scene.Step(SettleSteps);
        for (auto _ : state)
            scene.Step(1);
        state.counters["boxes"] = double(scene.BodyCount() - 1);
    }

    // Roughly a second of steps per run at each size.
    int64_t StepsFor(int rows)
    {
        return rows <= 20 ? 2000 : rows <= 45 ? 250 : 50;
    }

    void Register()
    {
        for (const auto& [name, scenes] : {std::make_pair("OwnSolver", &FenmoorTest::OwnBox2DScenes),
                                           std::make_pair("StockSolver", &FenmoorTest::StockBox2DScenes)})
            for (const int rows : Rows)
                benchmark::RegisterBenchmark(name, Pyramid, scenes)
                    ->Arg(rows)
                    ->Iterations(StepsFor(rows))
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(false)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
    }

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nTime per step, medians, ours against stock Box2D 2.4.1 (goal <= 1.05):\n");
        for (const int rows : Rows)
        {
            const std::string arg = "/" + std::to_string(rows);
            const auto ours = measured.Seconds("OwnSolver" + arg);
            const auto stock = measured.Seconds("StockSolver" + arg);
            if (!ours || !stock || *stock <= 0.0)
                continue;
            const double ratio = *ours / *stock;
            std::printf("  %2d rows (%4d boxes): %8.3f ms against %8.3f ms, ratio %5.3f  %s\n", rows,
                rows * (rows + 1) / 2, 1000.0 * *ours, 1000.0 * *stock, ratio, ratio <= 1.05 ? "ok" : "ABOVE GOAL");
        }
    }
}

int main(int argc, char** argv)
{
    // Interleaved runs unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    if (!given)
        args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());

    Register();
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
