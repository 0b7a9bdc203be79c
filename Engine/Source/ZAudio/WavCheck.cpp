/*
 * Checks a WAV image for header values the audio library would misread, through one routine that
 * sees the bytes only through a ReadAt callback. CheckWavBytes backs that callback with a memory
 * buffer and CheckWavFile with a seekable file stream, so both apply exactly the same rules. Check
 * walks the RIFF chunks from the end of the 12-byte header. It hands each "fmt " chunk to
 * CheckFmt, which records channel count and block alignment. It stops at the first "data" chunk
 * and judges that chunk's size against the latest accepted format. An empty answer means there is
 * nothing to object to.
 */
#include "ZAudio/WavCheck.h"

#include "ZAudio/WavFileFormat.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

namespace ZAudio
{
    namespace
    {
        namespace Format = WavFileFormat;

        // Reads count bytes at offset; false when they are not all there.
        using ReadAt = std::function<bool(uint64_t offset, void* out, std::size_t count)>;

        // Little-endian, as every RIFF field is stored; p must point at two readable bytes.
        uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
        uint32_t U32(const uint8_t* p)
        {
            // Each byte is widened to 32 bits before shifting, so p[3] << 24 cannot overflow a
            // signed int after promotion.
            return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                   (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
        }

        // A chunk id as the log shows it: control and non-ASCII bytes escaped.
        std::string ShownId(const uint8_t* id)
        {
            // Builds a quoted id: bytes 'L','I','S','T' give "LIST", while a zero byte shows as
            // \x00, so a damaged id puts no raw control bytes into the log.
            std::string shown = "\"";
            for (int i = 0; i < 4; ++i)
            {
                // The quote and backslash are escaped as well, so the surrounding quotes stay
                // unambiguous.
                if (id[i] >= 0x20 && id[i] < 0x7f && id[i] != '"' && id[i] != '\\')
                    shown += static_cast<char>(id[i]);
                else
                {
                    static const char* hex = "0123456789abcdef";
                    shown += "\\x";
                    // High nibble first, then low: byte 0x1f becomes \x1f.
                    shown += hex[id[i] >> 4];
                    shown += hex[id[i] & 15];
                }
            }
            return shown + "\"";
        }

        // What the data-chunk check needs from the accepted format; CheckFmt writes it only after
        // every test has passed.
        struct Fmt
        {
            uint16_t channels = 0;
            uint16_t blockAlign = 0;
        };

        // Reads the format chunk of size bytes at start and returns the first reason it cannot be
        // played. On success it returns empty and fills out; on failure out is left as it was.
        std::string CheckFmt(const ReadAt& read, uint64_t start, uint32_t size, Fmt& out)
        {
            // The caller has already checked size against the rest of the file, so only the lower
            // bound is tested here.
            if (size < Format::FmtSize)
                return "its \"fmt \" chunk has " + std::to_string(size) + " bytes, fewer than the " +
                       std::to_string(Format::FmtSize) + " of a format";
            // Sized for the extensible layout and zeroed, so the extension can be read into its
            // tail and offsets 18 and 24 index the same buffer.
            uint8_t f[Format::ExtensibleFmtSize] = {};
            if (!read(start, f, Format::FmtSize))
                return "its \"fmt \" chunk runs past the end of the file";
            // Offsets follow the layout in WavFileFormat.h; the byte rate at offset 8 is not
            // needed and is not read.
            const uint16_t format = U16(f);
            const uint16_t channels = U16(f + 2);
            const uint32_t rate = U32(f + 4);
            const uint16_t blockAlign = U16(f + 12);
            const uint16_t bits = U16(f + 14);
            if (format != Format::FormatPcm && format != Format::FormatExtensible)
                return "its format " + std::to_string(format) + " is not PCM";
            if (!Format::IsPlayableBits(bits))
                return "it has " + std::to_string(bits) + " bits per sample (8, 16, 24 or 32 play)";
            if (format == Format::FormatExtensible)
            {
                // The extension is read only when the chunk is long enough to hold it, so the read
                // stays inside the chunk.
                if (size < Format::ExtensibleFmtSize ||
                    !read(start + Format::FmtSize, f + Format::FmtSize, Format::ExtensibleFmtSize - Format::FmtSize))
                    return "its extensible \"fmt \" chunk is cut short";
                // The sub-format sits at offset 24, after extension size (16), valid bits (18) and
                // channel mask (20).
                if (std::memcmp(f + 24, Format::PcmSubFormat, sizeof Format::PcmSubFormat) != 0)
                    return "its extensible format is not PCM";
                // Valid bits must equal the container size, so samples padded inside their
                // container are refused.
                if (U16(f + 18) != bits)
                    return "its valid bits per sample (" + std::to_string(U16(f + 18)) +
                           ") differ from its sample size (" + std::to_string(bits) + ")";
            }
            if (!Format::IsPlayableChannelCount(channels))
                return "it has " + std::to_string(channels) + " channels (1, 2, 4, 6, 7 or 8 play)";
            if (rate == 0 || rate > Format::MaxSampleRate)
                return "its sample rate " + std::to_string(rate) + " is not between 1 and " +
                       std::to_string(Format::MaxSampleRate);
            // For 2 channels of 16 bits the block is 2 × 2 = 4. bits is a multiple of 8 and
            // channels is at least 1 here, so an accepted blockAlign is never 0.
            const uint32_t block = uint32_t(channels) * (bits / 8u);
            if (blockAlign != block)
                return "its block alignment " + std::to_string(blockAlign) + " is not " + std::to_string(block) +
                       " (" + std::to_string(channels) + " channels of " + std::to_string(bits) + " bits)";
            out.channels = channels;
            out.blockAlign = blockAlign;
            return std::string();
        }

        // Returns empty for anything that lacks the RIFF/WAVE header. Otherwise it walks the
        // chunks until a "data" chunk settles the answer or too few bytes remain for another chunk
        // header.
        std::string Check(const ReadAt& read, uint64_t size)
        {
            uint8_t header[Format::HeaderSize];
            if (size < Format::HeaderSize || !read(0, header, sizeof header) ||
                std::memcmp(header, Format::RiffId, 4) != 0 || std::memcmp(header + 8, Format::WaveId, 4) != 0)
                return std::string(); // not a WAV file: the library does not read it as one

            Fmt fmt;
            bool haveFmt = false;
            uint64_t position = Format::HeaderSize;
            // Each pass moves on by at least a chunk header: the walk ends.
            for (;;)
            {
                uint8_t chunk[Format::ChunkHeaderSize];
                // size - position cannot wrap: each step adds a chunk size already checked against
                // what is left, so position never passes size.
                if (size - position < Format::ChunkHeaderSize || !read(position, chunk, sizeof chunk))
                    return haveFmt ? "it has no \"data\" chunk" : "it has no \"fmt \" chunk";
                const uint32_t chunkSize = U32(chunk + 4);
                const uint64_t start = position + Format::ChunkHeaderSize;
                // The remaining byte count, compared against chunkSize in 64 bits, so start +
                // chunkSize is never computed before the check.
                const uint64_t left = size - start;
                // A later "fmt " chunk is checked again and replaces the earlier one's values.
                if (std::memcmp(chunk, Format::FmtId, 4) == 0)
                {
                    if (chunkSize > left)
                        return "its \"fmt \" chunk runs past the end of the file";
                    const std::string problem = CheckFmt(read, start, chunkSize, fmt);
                    if (!problem.empty())
                        return problem;
                    haveFmt = true;
                }
                else if (std::memcmp(chunk, Format::DataId, 4) == 0)
                {
                    if (!haveFmt)
                        return "its \"data\" chunk comes before any \"fmt \" chunk";
                    if (chunkSize > left)
                        return "its \"data\" chunk claims " + std::to_string(chunkSize) + " bytes but " +
                               std::to_string(left) + " follow";
                    // For example, stereo 16-bit audio needs at least 4 bytes of data.
                    if (chunkSize < fmt.blockAlign)
                        return "its \"data\" chunk holds no whole sample";
                    return std::string();
                }
                else if (chunkSize > left)
                    return "its chunk " + ShownId(chunk) + " runs past the end of the file";
                // No pad byte is added after odd sizes, which matches the library's stepping.
                position = start + chunkSize;
            }
        }
    }

    // The reader refuses any range not wholly inside the buffer; offset > size is tested first so
    // that size - offset cannot wrap.
    std::string CheckWavBytes(const char* data, std::size_t size)
    {
        return Check(
            [&](uint64_t offset, void* out, std::size_t count) {
                if (offset > size || size - offset < count)
                    return false;
                std::memcpy(out, data + offset, count);
                return true;
            },
            size);
    }

    // A missing or unopenable file yields an empty answer, leaving the library to report it.
    std::string CheckWavFile(const std::string& utf8Path)
    {
        const std::filesystem::path path = std::filesystem::u8path(utf8Path);
        std::error_code error;
        // The error_code overload reports failure through error instead of throwing.
        const uintmax_t size = std::filesystem::file_size(path, error);
        std::ifstream in(path, std::ios::binary);
        if (error || !in)
            return std::string();
        return Check(
            [&](uint64_t offset, void* out, std::size_t count) {
                // Clears the eof and fail flags left by a short earlier read, so later seeks and
                // reads still work.
                in.clear();
                in.seekg(static_cast<std::streamoff>(offset));
                in.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
                // A short count means the range runs past the end of the file.
                return in.gcount() == static_cast<std::streamsize>(count);
            },
            size);
    }
}
