#pragma once
#include <cstdint>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // The bytes of a WAV file (ZAudio/WavFileFormat.h) of 16-bit PCM samples,
    // interleaved by channel: "RIFF", "WAVE", a 16-byte "fmt " chunk and the
    // "data" chunk.
    std::vector<char> WavFileBytes(uint32_t sampleRate, uint16_t channels, const std::vector<int16_t>& samples);
}
