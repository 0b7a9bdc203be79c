// Hashes the same 64 MiB with ZUtil::Sha256 and with coreutils' sha256sum
// (reading the bytes from a file, so its time includes starting the process
// and reading the file from the page cache) and prints ZUtil's throughput as
// a multiple of sha256sum's. Both digests must agree.
#include "ZUtil/Sha256.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace
{
    constexpr size_t DataBytes = 64u << 20;

    struct Data
    {
        std::filesystem::path file;
        std::string bytes;

        Data() : bytes(DataBytes, '\0')
        {
            uint32_t state = 2463534242u;
            for (char& byte : bytes)
            {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                byte = char(state);
            }
            file = std::filesystem::temp_directory_path() / ("fenmoor-sha256-" + std::to_string(getpid()) + ".bin");
            std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        }

        ~Data() { std::filesystem::remove(file); }
    };

    const Data& TheData()
    {
        static const Data data;
        return data;
    }

    std::string CoreutilsHex(const std::filesystem::path& file)
    {
        const std::string command = "sha256sum '" + file.string() + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            throw std::runtime_error("cannot run sha256sum");
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        ::pclose(pipe);
        if (!read)
            throw std::runtime_error("sha256sum gave no output");
        return std::string(line, 64);
    }

    void ZUtilSha256(benchmark::State& state)
    {
        const Data& data = TheData();
        for (auto _ : state)
            benchmark::DoNotOptimize(ZUtil::Sha256Hex(data.bytes));
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(DataBytes));
    }

    void CoreutilsSha256sum(benchmark::State& state)
    {
        const Data& data = TheData();
        CoreutilsHex(data.file);  // warms the page cache
        for (auto _ : state)
            benchmark::DoNotOptimize(CoreutilsHex(data.file));
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(DataBytes));
    }

    BENCHMARK(ZUtilSha256)->Unit(benchmark::kMillisecond)->UseRealTime();
    BENCHMARK(CoreutilsSha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Data& data = TheData();
    const std::string ours = ZUtil::Sha256Hex(data.bytes);
    const std::string theirs = CoreutilsHex(data.file);
    if (ours != theirs)
    {
        std::fprintf(stderr, "digests differ: ZUtil %s, sha256sum %s\n", ours.c_str(), theirs.c_str());
        return 1;
    }

    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto zutil = reporter.Counter("ZUtilSha256", "bytes_per_second");
    const auto coreutils = reporter.Counter("CoreutilsSha256sum", "bytes_per_second");
    if (zutil && coreutils && *coreutils > 0)
        std::printf("SHA-256: ZUtil / sha256sum throughput = %.2f\n", *zutil / *coreutils);
    benchmark::Shutdown();
    return 0;
}
