// Hashes the same 64 MiB in memory with ZUtil::Sha256 and with OpenSSL's
// SHA-256 (a library digest in the same process, so both times are the
// digest's alone) and prints ZUtil's throughput as a multiple of OpenSSL's.
// Both digests must agree.
#include "ZUtil/Sha256.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdio>
#include <string>

namespace
{
    // 64 << 20 = 67,108,864 bytes.
    constexpr size_t DataBytes = 64u << 20;

    // Fills the buffer with xorshift32 output from a fixed non-zero seed, using shifts 13, 17 and
    // 5. Each byte takes the state's low eight bits, so every run hashes the same bytes.
    struct Data
    {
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
        }
    };

    // Generated once and shared by both benchmarks and main's check. Main calls it first, so
    // generating the data stays outside the timings.
    const Data& TheData()
    {
        static const Data data;
        return data;
    }

    // Hashes in one EVP_Digest call, then writes lowercase hex, high nibble first: byte 0xA7
    // becomes "a7". Main compares this text with ZUtil::Sha256Hex, so both must use that format.
    std::string OpenSslHex(const std::string& bytes)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
        static const char* hex = "0123456789abcdef";
        std::string text;
        for (unsigned int i = 0; i < length; ++i)
        {
            const unsigned char byte = digest[i];
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
        return text;
    }

    void ZUtilSha256(benchmark::State& state)
    {
        const Data& data = TheData();
        // Both benchmarks return hex text, so both timings include the formatting.
        for (auto _ : state)
            benchmark::DoNotOptimize(ZUtil::Sha256Hex(data.bytes));
        // Sets the bytes_per_second counter that main reads back.
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(DataBytes));
    }

    void OpenSslSha256(benchmark::State& state)
    {
        const Data& data = TheData();
        for (auto _ : state)
            benchmark::DoNotOptimize(OpenSslHex(data.bytes));
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(DataBytes));
    }

    BENCHMARK(ZUtilSha256)->Unit(benchmark::kMillisecond)->UseRealTime();
    BENCHMARK(OpenSslSha256)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Data& data = TheData();
    const std::string ours = ZUtil::Sha256Hex(data.bytes);
    const std::string theirs = OpenSslHex(data.bytes);
    // A mismatch exits with 1 before any benchmark runs.
    if (ours != theirs)
    {
        std::fprintf(stderr, "digests differ: ZUtil %s, OpenSSL %s\n", ours.c_str(), theirs.c_str());
        return 1;
    }

    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto zutil = reporter.Counter("ZUtilSha256", "bytes_per_second");
    const auto openssl = reporter.Counter("OpenSslSha256", "bytes_per_second");
    // The throughput is printed only when both benchmarks ran (a filter can skip one) and
    // OpenSSL's rate is non-zero.
    if (zutil && openssl && *openssl > 0)
        std::printf("SHA-256: ZUtil / OpenSSL throughput = %.2f\n", *zutil / *openssl);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
