#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZUtil
{
    // Incremental SHA-256 (FIPS 180-4). Init, any number of Updates, Final.
    class Sha256
    {
    public:
        static constexpr size_t DigestSize = 32;

        Sha256() { Init(); }

        void Init();
        void Update(const void* bytes, size_t length);
        // Pads, writes the 32 digest bytes to out and leaves the object
        // needing Init before reuse.
        void Final(uint8_t out[DigestSize]);

    private:
        void Transform(const uint8_t* blocks, size_t blockCount);

        uint32_t m_Hash[8];
        // Room for two blocks: the padding of a partial block may spill into
        // a second one.
        uint8_t m_Buffer[128];
        size_t m_BufferLength;
        uint64_t m_HashedLength;
    };

    std::vector<uint8_t> Sha256Digest(const void* bytes, size_t length);
    // The digest of the string's bytes as 64 lowercase hexadecimal digits.
    std::string Sha256Hex(const std::string& text);
}
