#pragma once
// The WAV files the game plays (samples, music, voice lines): a RIFF file of
// chunks, each a 4-byte id, a little-endian 32-bit size and that many bytes.
// Shared by the engine's check and the data builder's writer, so it depends
// on nothing but the standard library.
//
//   offset  size  field
//        0     4  "RIFF"
//        4     4  size of what follows (not relied on)
//        8     4  "WAVE"
//       12     …  chunks, back to back: "fmt " (below), then "data" (the
//                 samples, interleaved by channel); others are skipped
//
//   "fmt " chunk (at least FmtSize bytes; ExtensibleFmtSize when extensible):
//     u16 format (FormatPcm or FormatExtensible), u16 channels, u32 sample
//     rate, u32 byte rate, u16 block alignment (channels × bytes per
//     sample), u16 bits per sample; extensible adds u16 extension size,
//     u16 valid bits per sample, u32 channel mask and a 16-byte sub-format
//     (PcmSubFormat).
#include <cstdint>

namespace ZAudio::WavFileFormat
{
    constexpr char RiffId[4] = {'R', 'I', 'F', 'F'};
    constexpr char WaveId[4] = {'W', 'A', 'V', 'E'};
    constexpr char FmtId[4] = {'f', 'm', 't', ' '};
    constexpr char DataId[4] = {'d', 'a', 't', 'a'};

    constexpr uint32_t HeaderSize = 12;     // "RIFF", size, "WAVE"
    constexpr uint32_t ChunkHeaderSize = 8; // id, size
    constexpr uint32_t FmtSize = 16;
    constexpr uint32_t ExtensibleFmtSize = 40;

    constexpr uint16_t FormatPcm = 1;
    constexpr uint16_t FormatExtensible = 0xFFFE;
    constexpr uint8_t PcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                          0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

    // What the audio library plays: 8, 16, 24 or 32 bits per sample, and
    // the channel layouts OpenAL has formats for.
    constexpr bool IsPlayableBits(uint16_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }
    constexpr bool IsPlayableChannelCount(uint16_t channels)
    {
        return channels == 1 || channels == 2 || channels == 4 || channels == 6 || channels == 7 || channels == 8;
    }
    // Far above any real recording; a streamed music's buffer holds one
    // second of samples, so the rate bounds what a header can make it take.
    constexpr uint32_t MaxSampleRate = 384000;
}
