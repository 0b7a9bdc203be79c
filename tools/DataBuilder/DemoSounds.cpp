/*
 * Synthesises the demo's sound effects as short WAV files and lists them as project samples. The
 * Effects table drives both DemoSamples, which numbers the entries from 950 in table order and
 * names each file after its effect, and BuildDemoSounds, which writes those files under Samples,
 * so each entry and its file agree by name. EffectWav glides the pitch and fades the volume
 * linearly, and MonoWav turns the samples into 16-bit PCM bytes through WavFileBytes.
 */
#include "DataBuilder/DemoSounds.h"

#include "DataBuilder/OutputFile.h"
#include "DataBuilder/WavFileWriter.h"
#include "ZUtil/BinaryWriter.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        constexpr uint32_t Rate = 22050;

        // A tone gliding from one frequency to another, fading out.
        struct Effect
        {
            const char* name;
            double from, to; // Hz
            double seconds;
            double volume;
        };
        // Table order sets the sample ids: jump is 950 and win 955, so an entry put in the middle
        // renumbers every one after it.
        constexpr Effect Effects[] = {
            {"jump", 300.0, 700.0, 0.12, 0.3},  {"land", 140.0, 90.0, 0.08, 0.35},
            {"step", 220.0, 180.0, 0.03, 0.2},  {"death", 500.0, 120.0, 0.45, 0.3},
            {"restart", 200.0, 600.0, 0.3, 0.2}, {"win", 520.0, 780.0, 0.4, 0.3},
        };

        std::vector<char> EffectWav(const Effect& effect)
        {
            // Truncated toward zero, so "step" gets 661 samples from 0.03 s at 22050 Hz (661.5).
            const auto count = static_cast<uint32_t>(effect.seconds * Rate);
            std::vector<double> samples;
            samples.reserve(count);
            const double pi = std::acos(-1.0);
            double phase = 0.0;
            for (uint32_t i = 0; i < count; ++i)
            {
                // Progress through the effect from 0 to just under 1, not seconds; it drives both
                // the glide and the fade.
                const double t = static_cast<double>(i) / count;
                // Adding each sample's step to a running phase keeps the wave continuous while its
                // frequency changes; at jump's start the step is 2π·300/22050, about 0.085
                // radians.
                phase += 2.0 * pi * (effect.from + (effect.to - effect.from) * t) / Rate;
                samples.push_back(effect.volume * (1.0 - t) * std::sin(phase));
            }
            return MonoWav(Rate, samples);
        }
    }

    // Expects samples in -1 to 1: 1.0 becomes 32767 and -1.0 becomes -32767.
    std::vector<char> MonoWav(uint32_t rate, const std::vector<double>& samples)
    {
        std::vector<int16_t> pcm;
        pcm.reserve(samples.size());
        for (const double sample : samples)
            pcm.push_back(static_cast<int16_t>(std::lround(sample * 32767.0)));
        return WavFileBytes(rate, 1, pcm);
    }

    std::vector<FileEntryRecord> DemoSamples()
    {
        std::vector<FileEntryRecord> samples;
        uint64_t id = 950;
        for (const Effect& effect : Effects)
            samples.push_back({id++, {{"name", effect.name}}, std::string(effect.name) + ".wav"});
        return samples;
    }

    void BuildDemoSounds(const std::filesystem::path& mediaDir)
    {
        std::filesystem::create_directories(mediaDir / "Samples");
        for (const Effect& effect : Effects)
        {
            const std::vector<char> wav = EffectWav(effect);
            WriteOutputFile(mediaDir / "Samples" / (std::string(effect.name) + ".wav"),
                            [&](ZUtil::BinaryWriter& out) { out.Write(wav.data(), static_cast<int>(wav.size())); });
        }
    }
}
