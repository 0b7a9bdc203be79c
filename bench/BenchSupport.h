#pragma once
// What the benchmarks share: a console reporter that also keeps what every
// run measured, so a benchmark can print its comparisons (ours against a
// baseline) once all runs are done; and the brief run the test suite makes
// of every benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <zlib.h>

namespace FenmoorBench
{
    // With FENMOOR_BENCH_QUICK=1 (as the test suite runs every benchmark,
    // with --benchmark_min_time small) each run is as short as it can be:
    // the test shows the benchmark still runs to its end without a fault,
    // and its figures mean nothing. Read from the environment because
    // benchmarks are registered before main sees the command line.
    inline bool Quick()
    {
        static const bool quick = [] {
            const char* value = std::getenv("FENMOOR_BENCH_QUICK");
            return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
        }();
        return quick;
    }

    // What a benchmark sets for its own runs (->MinTime, ->Iterations,
    // ->Repetitions), cut down in a quick run.
    inline double MinTime(double seconds) { return Quick() ? 0.001 : seconds; }
    inline benchmark::IterationCount Iterations(benchmark::IterationCount count)
    {
        return Quick() ? 1 : count;
    }
    inline int Repetitions(int count) { return Quick() ? 1 : count; }

    class MeasuringReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns(const std::vector<Run>& runs) override
        {
            for (const Run& run : runs)
            {
                if (run.error_occurred)
                    ++m_Errors;
                if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                    continue;
                Measures& measures = m_Runs[Key(run)];
                measures.seconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
                measures.cpuSeconds.push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
                for (const auto& [name, counter] : run.counters)
                    measures.counters[name].push_back(counter.value);
            }
            ConsoleReporter::ReportRuns(runs);
        }

        // Real time per iteration of the run named "Function" or
        // "Function/args", in seconds: the median when runs are repeated.
        // Empty when the run was left out (e.g. by --benchmark_filter).
        std::optional<double> Seconds(const std::string& run) const
        {
            const auto found = m_Runs.find(run);
            if (found == m_Runs.end())
                return std::nullopt;
            return Median(found->second.seconds);
        }

        // CPU time of the benchmark's thread per iteration, likewise. On a
        // shared machine it is steadier than real time, which also counts
        // the time spent waiting for a core (with LP_NUM_THREADS=0 llvmpipe
        // draws in that thread, so it then covers the whole frame).
        std::optional<double> CpuSeconds(const std::string& run) const
        {
            const auto found = m_Runs.find(run);
            if (found == m_Runs.end())
                return std::nullopt;
            return Median(found->second.cpuSeconds);
        }

        // A counter's value of that run (e.g. "bytes_per_second"), the median
        // when runs are repeated.
        std::optional<double> Counter(const std::string& run, const std::string& counter) const
        {
            const auto found = m_Runs.find(run);
            if (found == m_Runs.end())
                return std::nullopt;
            const auto values = found->second.counters.find(counter);
            if (values == found->second.counters.end())
                return std::nullopt;
            return Median(values->second);
        }

        // The program's exit status: 1 when a run stopped with an error
        // (state.SkipWithError), so that a broken benchmark fails its test.
        int ExitStatus() const { return m_Errors == 0 ? 0 : 1; }

    private:
        struct Measures
        {
            std::vector<double> seconds;
            std::vector<double> cpuSeconds;
            std::map<std::string, std::vector<double>> counters;
        };

        static std::string Key(const Run& run)
        {
            const std::string& args = run.run_name.args;
            return args.empty() ? run.run_name.function_name : run.run_name.function_name + "/" + args;
        }

        static double Median(std::vector<double> values)
        {
            std::sort(values.begin(), values.end());
            const size_t n = values.size();
            return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        }

        std::map<std::string, Measures> m_Runs;
        int m_Errors = 0;
    };

    // One line of a closing comparison: run's time against baseline's time
    // multiplied by scale, with the goal it must not exceed.
    struct RatioRow
    {
        const char* what;
        std::string run;
        std::string baseline;
        double scale;
        double goal;
    };

    inline void PrintRatioTable(const MeasuringReporter& measured, const std::vector<RatioRow>& rows)
    {
        std::printf("\nTime against the baseline (goal: at most the figure shown):\n");
        for (const RatioRow& row : rows)
        {
            const auto ours = measured.Seconds(row.run);
            const auto base = measured.Seconds(row.baseline);
            if (!ours || !base)
                continue;
            const double ratio = *ours / (*base * row.scale);
            std::printf("  %-40s %6.2f  (goal %.3g) %s\n", row.what, ratio, row.goal,
                        ratio <= row.goal ? "ok" : "ABOVE GOAL");
        }
    }

    // The plain decompression of a gzip file that the readers are measured
    // against: every byte read through gzread, nothing else done.
    inline int64_t GzreadAll(const std::filesystem::path& file, std::vector<char>& buffer)
    {
        gzFile in = gzopen(file.c_str(), "rb");
        int64_t total = 0;
        if (in == nullptr)
            return total;
        for (int n; (n = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
            total += n;
        gzclose(in);
        return total;
    }
}
