/*
 * Serialises 16-bit PCM samples into a complete little-endian WAV byte image in memory, using the
 * chunk ids and sizes from ZAudio's format header.
 */
#include "DataBuilder/WavFileWriter.h"

#include "ZAudio/WavFileFormat.h"

#include <iterator>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        namespace Format = ZAudio::WavFileFormat;

        void Put16(std::vector<char>& out, uint16_t v)
        {
            // Low byte first, as RIFF is little-endian; Put32 likewise writes its low half first.
            out.push_back(static_cast<char>(v & 0xFF));
            out.push_back(static_cast<char>(v >> 8));
        }

        void Put32(std::vector<char>& out, uint32_t v)
        {
            Put16(out, static_cast<uint16_t>(v & 0xFFFF));
            Put16(out, static_cast<uint16_t>(v >> 16));
        }

        void PutId(std::vector<char>& out, const char (&id)[4]) { out.insert(out.end(), std::begin(id), std::end(id)); }
    }

    std::vector<char> WavFileBytes(uint32_t sampleRate, uint16_t channels, const std::vector<int16_t>& samples)
    {
        const uint16_t bytesPerSample = 2;
        const auto dataBytes = static_cast<uint32_t>(samples.size() * bytesPerSample);
        std::vector<char> out;
        out.reserve(Format::HeaderSize + 2 * Format::ChunkHeaderSize + Format::FmtSize + dataBytes);
        PutId(out, Format::RiffId);
        // The RIFF size counts everything after its own field: the "WAVE" id, both chunk headers,
        // the fmt body and the samples.
        Put32(out, 4 + 2 * Format::ChunkHeaderSize + Format::FmtSize + dataBytes);
        PutId(out, Format::WaveId);
        PutId(out, Format::FmtId);
        Put32(out, Format::FmtSize);
        Put16(out, Format::FormatPcm);
        Put16(out, channels);
        Put32(out, sampleRate);
        // Byte rate and block align follow from 2 bytes per sample; for example, 22050 Hz stereo
        // gives 88200 bytes per second and 4-byte frames.
        Put32(out, sampleRate * channels * bytesPerSample);
        Put16(out, static_cast<uint16_t>(channels * bytesPerSample));
        Put16(out, 16);
        PutId(out, Format::DataId);
        Put32(out, dataBytes);
        for (const int16_t sample : samples)
            Put16(out, static_cast<uint16_t>(sample));
        return out;
    }
}
