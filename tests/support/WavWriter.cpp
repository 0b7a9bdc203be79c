/*
 * Builds sine-tone sample buffers and writes them as 16-bit PCM WAV files with a 44-byte header.
 * Every multi-byte field is written little-endian by hand, so the output does not depend on host
 * byte order.
 */
#include "WavWriter.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace FenmoorTest
{
    namespace
    {
        void PutU32(std::ofstream& out, uint32_t v)
        {
            const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
            out.write(bytes, 4);
        }

        void PutU16(std::ofstream& out, uint16_t v)
        {
            const char bytes[2] = {char(v & 0xff), char(v >> 8)};
            out.write(bytes, 2);
        }
    }

    WavSamples MakeTone(double frequency, double seconds, double amplitude, uint32_t sampleRate, uint16_t channels)
    {
        const double pi = std::acos(-1.0);
        WavSamples wav;
        wav.sampleRate = sampleRate;
        wav.channels = channels;
        // The frame count is rounded to the nearest whole number, e.g. 0.5 s at 44100 Hz gives
        // 22050 frames; each frame holds one identical sample per channel.
        const auto frames = static_cast<size_t>(std::lround(seconds * sampleRate));
        wav.samples.reserve(frames * channels);
        for (size_t i = 0; i < frames; ++i)
        {
            // Amplitude 0.5 peaks at lround(0.5 * 32767) = 16384.
            const double v = amplitude * std::sin(2.0 * pi * frequency * double(i) / sampleRate);
            for (uint16_t c = 0; c < channels; ++c)
                wav.samples.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
        }
        return wav;
    }

    void WriteWav(const std::filesystem::path& path, const WavSamples& wav)
    {
        const uint32_t dataBytes = static_cast<uint32_t>(wav.samples.size() * 2);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write("RIFF", 4);
        // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
        // data, e.g. 22050 mono samples give 44100 data bytes and a size of 44136.
        PutU32(out, 36 + dataBytes);
        out.write("WAVEfmt ", 8);
        PutU32(out, 16);
        PutU16(out, 1); // PCM
        PutU16(out, wav.channels);
        PutU32(out, wav.sampleRate);
        // Byte rate and block align assume 2 bytes per sample, matching the 16 bits per sample
        // written next.
        PutU32(out, wav.sampleRate * wav.channels * 2);
        PutU16(out, static_cast<uint16_t>(wav.channels * 2));
        PutU16(out, 16);
        out.write("data", 4);
        PutU32(out, dataBytes);
        for (int16_t s : wav.samples)
            PutU16(out, static_cast<uint16_t>(s));
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }

    std::filesystem::path WriteTone(const std::filesystem::path& path, double frequency, double seconds,
                                    double amplitude)
    {
        WriteWav(path, MakeTone(frequency, seconds, amplitude));
        return path;
    }
}
