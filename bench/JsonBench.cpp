// Parses and writes the same JSON documents with ZJson and with nlohmann-json
// and prints ZJson's throughput as a multiple of nlohmann-json's (goal for
// parsing: at least 1.0). Two documents: settings-like (short keys and
// values, many numbers) and text-heavy (long localised strings).
#include "ZJson/JsonParser.h"
#include "ZJson/JsonValue.h"
#include "ZJson/JsonWriter.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <string>

namespace
{
    // 4000 level entries with many short numbers. For example, i = 1234 gives id 108638, best
    // "237.34" (1234 % 997 and 1234 % 100), and unlocked false whenever i % 3 is 0.
    std::string SettingsDocument()
    {
        std::string text = "{\"levels\":[";
        for (int i = 0; i < 4000; ++i)
        {
            if (i)
                text += ",";
            text += "{\"id\":" + std::to_string(100000 + i * 7) + ",\"name\":\"Level " + std::to_string(i) +
                    "\",\"best\":" + std::to_string(i % 997) + "." + std::to_string(i % 100) +
                    ",\"unlocked\":" + (i % 3 ? "true" : "false") + ",\"stars\":[" + std::to_string(i % 4) + "," +
                    std::to_string(i % 5) + "," + std::to_string(i % 6) + "],\"flags\":{\"secret\":null,\"hard\":" +
                    (i % 2 ? "true" : "false") + "}}";
        }
        return text + "]}";
    }

    // 3000 entries keyed "menu/item/i". Each value is a long string with escaped quotes and
    // non-ASCII bytes, so string scanning and escapes dominate.
    std::string TextDocument()
    {
        std::string text = "{\"strings\":{";
        for (int i = 0; i < 3000; ++i)
        {
            if (i)
                text += ",";
            text += "\"menu/item/" + std::to_string(i) + "\":\"Press \\\"Start\\\" to continue the adventure " +
                    "through the fens and moors of chapter " + std::to_string(i % 12) +
                    " \xC3\xA9\xC3\xA8 \xE2\x80\x94 and collect every crate on the way.\"";
        }
        return text + "}}";
    }

    // Each document is built once, on first use, outside any timed loop. which 0 is settings and
    // any other value is texts, matching Arg(0) and Arg(1).
    const std::string& Document(int which)
    {
        static const std::string settings = SettingsDocument();
        static const std::string texts = TextDocument();
        return which == 0 ? settings : texts;
    }

    void ParseZJson(benchmark::State& state)
    {
        const std::string& text = Document(int(state.range(0)));
        for (auto _ : state)
            benchmark::DoNotOptimize(ZJson::Parse(text));
        // Bytes per iteration are the input size, so the reporter's bytes_per_second is comparable
        // between the two parsers on the same document.
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    }

    void ParseNlohmann(benchmark::State& state)
    {
        const std::string& text = Document(int(state.range(0)));
        for (auto _ : state)
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    }

    // The document is parsed once outside the loop, so only serialisation into a fresh stream is
    // timed.
    void WriteZJson(benchmark::State& state)
    {
        const auto document = ZJson::Parse(Document(int(state.range(0))));
        size_t bytes = 0;
        for (auto _ : state)
        {
            std::ostringstream out;
            out << *document;
            // Throughput counts output bytes, which may differ from the input size and between the
            // two libraries.
            bytes = out.str().size();
            benchmark::DoNotOptimize(bytes);
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    }

    void WriteNlohmann(benchmark::State& state)
    {
        const auto document = nlohmann::json::parse(Document(int(state.range(0))));
        size_t bytes = 0;
        for (auto _ : state)
        {
            const std::string out = document.dump();
            bytes = out.size();
            benchmark::DoNotOptimize(bytes);
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    }

    BENCHMARK(ParseZJson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    BENCHMARK(ParseNlohmann)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    BENCHMARK(WriteZJson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    BENCHMARK(WriteNlohmann)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Names are built as e.g. "ParseZJson/0". A pair is skipped when either result is missing, for
    // example after a benchmark filter, or when the baseline is not positive, which avoids
    // dividing by zero. A ratio above 1 means ZJson is faster.
    const char* const documents[] = {"settings", "texts"};
    for (const char* operation : {"Parse", "Write"})
        for (int which = 0; which < 2; ++which)
        {
            const std::string suffix = "/" + std::to_string(which);
            const auto ours = reporter.Counter(std::string(operation) + "ZJson" + suffix, "bytes_per_second");
            const auto theirs = reporter.Counter(std::string(operation) + "Nlohmann" + suffix, "bytes_per_second");
            if (!ours || !theirs || *theirs <= 0)
                continue;
            std::printf("%s %s: ZJson / nlohmann-json throughput = %.2f\n", operation, documents[which],
                        *ours / *theirs);
        }
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
