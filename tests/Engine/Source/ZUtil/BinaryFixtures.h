/*
 * Helpers for hand-built binary input: little-endian 32-bit values, byte lists joined in order,
 * the bytes of a string, and gzip files of one or more members written by zlib.
 */
#pragma once
#include "TestFolders.h"
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

namespace FenmoorTest
{
    // Little-endian bytes of a 32-bit value, for hand-built inputs.
    inline std::vector<char> Le32(uint32_t value)
    {
        // Each cast keeps the low byte of its shift, so 0x01020304 gives 04 03 02 01.
        return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                static_cast<char>(value >> 24)};
    }

    inline std::vector<char> Bytes(std::initializer_list<std::vector<char>> parts)
    {
        std::vector<char> all;
        for (const std::vector<char>& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    inline std::vector<char> Text(const std::string& text) { return std::vector<char>(text.begin(), text.end()); }

    // Writes bytes as one gzip member per part with zlib's own writer.
    inline void WriteGzip(const std::filesystem::path& path, const std::vector<std::string>& members)
    {
        std::string all;
        for (const std::string& member : members)
        {
            // Each member is written to its own part file, read back and removed; joined one after
            // another, the members form one multi-member gzip file.
            const std::filesystem::path part = path.string() + ".part";
            // "wb6" writes with zlib at compression level 6.
            gzFile file = gzopen(part.c_str(), "wb6");
            if (file == nullptr)
                throw std::runtime_error("cannot write " + part.string());
            // An empty member still gets its header and trailer when gzclose finishes the file.
            if (!member.empty())
                gzwrite(file, member.data(), static_cast<unsigned>(member.size()));
            gzclose(file);
            all += ReadFile(part);
            std::filesystem::remove(part);
        }
        WriteFile(path, all);
    }
}
