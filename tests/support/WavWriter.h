#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace FenmoorTest
{
    // 16-bit PCM samples, interleaved when there is more than one channel.
    struct WavSamples
    {
        uint32_t sampleRate = 44100;
        uint16_t channels = 1;
        std::vector<int16_t> samples;
    };

    // A sine tone; amplitude is a fraction of full scale (0 to 1).
    WavSamples MakeTone(double frequency, double seconds, double amplitude = 0.5,
                        uint32_t sampleRate = 44100, uint16_t channels = 1);

    // Writes a canonical RIFF/WAVE file (PCM, 16 bits). Throws
    // std::runtime_error naming the file when it cannot be written.
    void WriteWav(const std::filesystem::path& path, const WavSamples& wav);

    // Shorthand: MakeTone written to path, which is returned.
    std::filesystem::path WriteTone(const std::filesystem::path& path, double frequency, double seconds,
                                    double amplitude = 0.5);
}
