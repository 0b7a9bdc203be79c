// Reads the same 4 MiB of alternating 32-bit integers and floats, one typed
// value at a time, through each reader source and through the baselines, and
// prints each source's throughput as a fraction of its baseline's (goal: at
// least 0.7). Files are measured against std::ifstream and gzread; readers
// of memory against a plain hand-written reader that checks the bytes left
// and copies each value with memcpy (std::istringstream, slower than both,
// is kept for comparison).
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <zlib.h>

namespace
{
    // 512 Ki pairs of a 4-byte integer and a 4-byte float give DataBytes = 524288 * 8 = 4194304
    // bytes, the 4 MiB every run reads.
    const int ValuePairs = 512 * 1024;
    const int64_t DataBytes = int64_t(ValuePairs) * 8;

    // Holds the one set of values every benchmark reads: the bytes in memory, the same bytes in a
    // plain file, and those bytes gzip-compressed in a second file.
    struct Data
    {
        std::filesystem::path folder;
        std::filesystem::path plain;
        std::filesystem::path gzip;
        std::vector<char> bytes;

        Data()
        {
            // The process id in the folder name keeps two benchmark processes running at once from
            // sharing or deleting each other's files.
            folder = std::filesystem::temp_directory_path() / ("fenmoor-bench-" + std::to_string(getpid()));
            std::filesystem::create_directories(folder);
            plain = folder / "values.bin";
            gzip = folder / "values.bin.gz";
            {
                // The writer lives only in this inner block, so it is gone before the bytes are
                // written out to the files below.
                auto writer = ZUtil::BinaryWriter::ToVector(bytes);
                for (int i = 0; i < ValuePairs; ++i)
                {
                    // The product is computed in unsigned 32-bit arithmetic, so it wraps rather
                    // than overflowing for large i.
                    writer->WriteInt32(i * 2654435761u);
                    // Every value i * 0.25 up to 131071.75 is exact in a float, so each reader
                    // must sum the same total.
                    writer->WriteFloat(static_cast<float>(i) * 0.25f);
                }
            }
            std::ofstream(plain, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Mode "wb6" writes with zlib compression level 6.
            gzFile file = gzopen(gzip.c_str(), "wb6");
            // A gzwrite result of 0 or less means nothing was written; the whole buffer must go in
            // one call, since the size is cast to unsigned.
            if (file == nullptr || gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) <= 0)
                throw std::runtime_error("cannot write the gzip data");
            gzclose(file);
        }

        // Runs at static destruction after main returns, removing both files and their folder.
        ~Data() { std::filesystem::remove_all(folder); }
    };

    // A function-local static: the data is built on the first call only, which main makes before
    // any measurement.
    Data& TheData()
    {
        static Data data;
        return data;
    }

    // Floats are truncated to integers before being added, the same as every baseline does, so all
    // readers do comparable work per value.
    void ReadAllTyped(ZUtil::BinaryReader& reader, int64_t& sum)
    {
        for (int i = 0; i < ValuePairs; ++i)
        {
            sum += reader.ReadInt32();
            sum += static_cast<int64_t>(reader.ReadFloat());
        }
    }

    // The stream's state is checked once after the loop; a failed read leaves the stream failed,
    // so any short read still throws here.
    void ReadAllTyped(std::istream& stream, int64_t& sum)
    {
        for (int i = 0; i < ValuePairs; ++i)
        {
            int32_t value;
            float number;
            stream.read(reinterpret_cast<char*>(&value), 4);
            stream.read(reinterpret_cast<char*>(&number), 4);
            sum += value + static_cast<int64_t>(number);
        }
        if (!stream)
            throw std::runtime_error("baseline read failed");
    }

    template <class MakeReader>
    void RunReader(benchmark::State& state, MakeReader make)
    {
        for (auto _ : state)
        {
            int64_t sum = 0;
            // The reader is created inside the timed loop, so opening the file or gzip stream
            // counts in each iteration.
            auto reader = make();
            ReadAllTyped(*reader, sum);
            // Reading a file ends with the check of its end (the gzip trailer).
            reader->CheckEnd();
            benchmark::DoNotOptimize(sum);
        }
        // Gives Google Benchmark the bytes per run so it reports bytes_per_second; 10 iterations
        // count as 41943040 bytes.
        state.SetBytesProcessed(state.iterations() * DataBytes);
    }

    void File(benchmark::State& state)
    {
        RunReader(state, [] { return ZUtil::BinaryReader::OpenFile(TheData().plain.wstring()); });
    }

    void GzipFile(benchmark::State& state)
    {
        RunReader(state, [] { return ZUtil::BinaryReader::OpenGzipFile(TheData().gzip.wstring()); });
    }

    void Memory(benchmark::State& state)
    {
        // Reads straight from the shared vector's buffer, which outlives every reader since
        // TheData is static.
        RunReader(state, [] { return ZUtil::BinaryReader::FromMemory(TheData().bytes.data(), TheData().bytes.size()); });
    }

    void Vector(benchmark::State& state)
    {
        RunReader(state, [] { return ZUtil::BinaryReader::FromVector(TheData().bytes); });
    }

    void IstreamFile(benchmark::State& state)
    {
        for (auto _ : state)
        {
            int64_t sum = 0;
            std::ifstream stream(TheData().plain, std::ios::binary);
            ReadAllTyped(stream, sum);
            benchmark::DoNotOptimize(sum);
        }
        state.SetBytesProcessed(state.iterations() * DataBytes);
    }

    void IstreamMemory(benchmark::State& state)
    {
        // The vector is turned into a string once, outside the loop; each istringstream built from
        // it still copies the 4 MiB per iteration.
        const std::string text(TheData().bytes.begin(), TheData().bytes.end());
        for (auto _ : state)
        {
            int64_t sum = 0;
            std::istringstream stream(text);
            ReadAllTyped(stream, sum);
            benchmark::DoNotOptimize(sum);
        }
        state.SetBytesProcessed(state.iterations() * DataBytes);
    }

    // The least a checked reader of memory does: compare with the bytes
    // left, copy the value.
    class PlainMemoryReader
    {
    public:
        PlainMemoryReader(const char* data, size_t size) : m_At(data), m_End(data + size) {}

        template <class T>
        T Read()
        {
            // m_End - m_At is the count of bytes left; it is never negative because m_At only
            // advances after this check passes.
            if (static_cast<size_t>(m_End - m_At) < sizeof(T))
                throw std::runtime_error("baseline read past the end");
            T value;
            // memcpy copies from an address of any alignment, which a cast and dereference would
            // not.
            std::memcpy(&value, m_At, sizeof value);
            m_At += sizeof value;
            return value;
        }

    private:
        const char* m_At;
        const char* m_End;
    };

    void MemcpyMemory(benchmark::State& state)
    {
        const std::vector<char>& bytes = TheData().bytes;
        for (auto _ : state)
        {
            int64_t sum = 0;
            PlainMemoryReader reader(bytes.data(), bytes.size());
            for (int i = 0; i < ValuePairs; ++i)
            {
                sum += reader.Read<int32_t>();
                sum += static_cast<int64_t>(reader.Read<float>());
            }
            benchmark::DoNotOptimize(sum);
        }
        state.SetBytesProcessed(state.iterations() * DataBytes);
    }

    void Gzread(benchmark::State& state)
    {
        for (auto _ : state)
        {
            int64_t sum = 0;
            gzFile file = gzopen(TheData().gzip.c_str(), "rb");
            for (int i = 0; i < ValuePairs; ++i)
            {
                int32_t value;
                float number;
                // gzread returns the number of bytes it decompressed, so anything but 4 means the
                // data ended early or was corrupt.
                if (gzread(file, &value, 4) != 4 || gzread(file, &number, 4) != 4)
                    throw std::runtime_error("gzread failed");
                sum += value + static_cast<int64_t>(number);
            }
            gzclose(file);
            benchmark::DoNotOptimize(sum);
        }
        state.SetBytesProcessed(state.iterations() * DataBytes);
    }

    // Each source is registered just before its baseline, and the console report follows this
    // order.
    BENCHMARK(File)->Unit(benchmark::kMillisecond);
    BENCHMARK(IstreamFile)->Unit(benchmark::kMillisecond);
    BENCHMARK(GzipFile)->Unit(benchmark::kMillisecond);
    BENCHMARK(Gzread)->Unit(benchmark::kMillisecond);
    BENCHMARK(Memory)->Unit(benchmark::kMillisecond);
    BENCHMARK(Vector)->Unit(benchmark::kMillisecond);
    BENCHMARK(MemcpyMemory)->Unit(benchmark::kMillisecond);
    BENCHMARK(IstreamMemory)->Unit(benchmark::kMillisecond);

    // Prints each source's throughput against its baseline's.
    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        // Both readers of memory share MemcpyMemory as their baseline; the file readers each have
        // their own.
        const std::pair<const char*, const char*> pairs[] = {
            {"File", "IstreamFile"}, {"GzipFile", "Gzread"}, {"Memory", "MemcpyMemory"}, {"Vector", "MemcpyMemory"}};
        std::printf("\nThroughput against the baseline (goal >= 0.70):\n");
        for (const auto& [source, baseline] : pairs)
        {
            const auto sourceSeconds = measured.Seconds(source);
            const auto baselineSeconds = measured.Seconds(baseline);
            // A pair is skipped when either run was filtered out, and a zero time would make the
            // division meaningless.
            if (!sourceSeconds || !baselineSeconds || *sourceSeconds <= 0.0)
                continue;
            // The same bytes on both sides: the throughput ratio is the inverse time ratio.
            const double ratio = *baselineSeconds / *sourceSeconds;
            std::printf("  %-9s / %-13s %6.2f  %s\n", source, baseline, ratio, ratio >= 0.7 ? "ok" : "BELOW GOAL");
        }
    }
}

int main(int argc, char** argv)
{
    // Removes the --benchmark_ flags from argc and argv before the runs are chosen.
    benchmark::Initialize(&argc, argv);
    // Writing and compressing the data takes longer than a measurement: done
    // before the first one, which would otherwise time it.
    TheData();
    FenmoorBench::MeasuringReporter reporter;
    // The reporter both prints each run and keeps its times for PrintRatios, so it must see every
    // run before the ratios are printed.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    // Nonzero when any run stopped with an error, so the test running this benchmark fails.
    return reporter.ExitStatus();
}
