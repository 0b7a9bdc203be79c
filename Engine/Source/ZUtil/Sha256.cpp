/*
 * Computes SHA-256 incrementally. Update fills the 64-byte block buffer, compresses every whole
 * block straight from the caller's memory and keeps the tail; Final pads what is buffered into one
 * or two blocks and writes the digest. m_HashedLength counts the bytes already compressed, and
 * m_BufferLength counts the bytes waiting in m_Buffer; together they give the length field written
 * into the padding. Sha256Digest and Sha256Hex hash one buffer in a single call.
 */
#include "ZUtil/Sha256.h"
#include <algorithm>
#include <cstring>

namespace ZUtil
{
    namespace
    {
        // One constant per round, added together with that round's schedule word.
        constexpr uint32_t RoundConstants[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

        constexpr size_t BlockSize = 64;

        // Every call passes a shift from 2 to 25, so the left shift is never by 32.
        inline uint32_t RotateRight(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

        // One round: d and h take their new values; the caller rotates the roles.
        inline void Round(uint32_t a, uint32_t b, uint32_t c, uint32_t& d, uint32_t e, uint32_t f, uint32_t g,
                          uint32_t& h, uint32_t constantPlusWord)
        {
            const uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
            const uint32_t choose = (e & f) ^ (~e & g);
            // Sums wrap modulo 2^32, as unsigned arithmetic does in C++.
            const uint32_t t1 = h + s1 + choose + constantPlusWord;
            const uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
            const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            d += t1;
            h = t1 + s0 + majority;
        }

        // Reads big-endian whatever the host's byte order: the bytes 01 02 03 04 give 0x01020304.
        inline uint32_t LoadBigEndian32(const uint8_t* p)
        {
            return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
        }

        inline void StoreBigEndian32(uint8_t* p, uint32_t v)
        {
            p[0] = uint8_t(v >> 24);
            p[1] = uint8_t(v >> 16);
            p[2] = uint8_t(v >> 8);
            p[3] = uint8_t(v);
        }
    }

    void Sha256::Init()
    {
        static constexpr uint32_t Initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
        // Resets both lengths as well as the hash, so a finished object can hash a new message.
        std::memcpy(m_Hash, Initial, sizeof(m_Hash));
        m_BufferLength = 0;
        m_HashedLength = 0;
    }

    void Sha256::Transform(const uint8_t* blocks, size_t blockCount)
    {
        for (size_t n = 0; n < blockCount; ++n)
        {
            const uint8_t* block = blocks + n * BlockSize;
            uint32_t w[64];
            // The first 16 schedule words are the block's bytes, read as big-endian words.
            for (int i = 0; i < 16; ++i)
                w[i] = LoadBigEndian32(block + 4 * i);
            // The remaining 48 words are mixed from earlier words, so each block always needs all
            // 64.
            for (int i = 16; i < 64; ++i)
            {
                const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
                const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
                w[i] = w[i - 16] + s0 + w[i - 7] + s1;
            }

            uint32_t a = m_Hash[0], b = m_Hash[1], c = m_Hash[2], d = m_Hash[3];
            uint32_t e = m_Hash[4], f = m_Hash[5], g = m_Hash[6], h = m_Hash[7];
            // Eight rounds per pass with the roles of the variables rotated
            // instead of the values moved.
            for (int i = 0; i < 64; i += 8)
            {
                // Round writes the new value for a into h and the new value for e into d. The next
                // call therefore passes h in the place of a, and so on. After eight calls every
                // role is back where it started, so the loop body can repeat with the same
                // argument order.
                Round(a, b, c, d, e, f, g, h, RoundConstants[i] + w[i]);
                Round(h, a, b, c, d, e, f, g, RoundConstants[i + 1] + w[i + 1]);
                Round(g, h, a, b, c, d, e, f, RoundConstants[i + 2] + w[i + 2]);
                Round(f, g, h, a, b, c, d, e, RoundConstants[i + 3] + w[i + 3]);
                Round(e, f, g, h, a, b, c, d, RoundConstants[i + 4] + w[i + 4]);
                Round(d, e, f, g, h, a, b, c, RoundConstants[i + 5] + w[i + 5]);
                Round(c, d, e, f, g, h, a, b, RoundConstants[i + 6] + w[i + 6]);
                Round(b, c, d, e, f, g, h, a, RoundConstants[i + 7] + w[i + 7]);
            }
            // The compressed values are added to the running hash rather than replacing it.
            m_Hash[0] += a;
            m_Hash[1] += b;
            m_Hash[2] += c;
            m_Hash[3] += d;
            m_Hash[4] += e;
            m_Hash[5] += f;
            m_Hash[6] += g;
            m_Hash[7] += h;
        }
    }

    void Sha256::Update(const void* bytes, size_t length)
    {
        const uint8_t* in = static_cast<const uint8_t*>(bytes);
        // A partly filled buffer is completed first. For example, with 60 bytes buffered and 10
        // bytes given, 4 bytes complete the block and it is compressed, then the remaining 6 bytes
        // are buffered. If the input cannot complete the block, nothing is compressed.
        if (m_BufferLength > 0)
        {
            const size_t take = std::min(length, BlockSize - m_BufferLength);
            std::memcpy(m_Buffer + m_BufferLength, in, take);
            m_BufferLength += take;
            in += take;
            length -= take;
            if (m_BufferLength < BlockSize)
                return;
            Transform(m_Buffer, 1);
            m_HashedLength += BlockSize;
            m_BufferLength = 0;
        }

        const size_t wholeBlocks = length / BlockSize;
        // wholeBlocks may be 0; Transform then does nothing.
        Transform(in, wholeBlocks);
        m_HashedLength += wholeBlocks * BlockSize;
        in += wholeBlocks * BlockSize;
        length -= wholeBlocks * BlockSize;

        // Only a tail shorter than one block is kept for the next Update or for Final.
        if (length > 0)
            std::memcpy(m_Buffer, in, length);
        m_BufferLength = length;
    }

    void Sha256::Final(uint8_t out[DigestSize])
    {
        // The length field counts bits, but both counters hold bytes.
        const uint64_t bitLength = (m_HashedLength + m_BufferLength) * 8;
        // The 1 bit, zeros, and the 64-bit length must fit: one block when at
        // least 9 bytes remain in it, else two.
        const size_t blocks = (m_BufferLength + 9 <= BlockSize) ? 1 : 2;
        // With 55 bytes buffered, 55 + 9 = 64, so the padding fits in one block. With 56 bytes it
        // needs two blocks, 128 bytes, which is the full size of m_Buffer.
        const size_t total = blocks * BlockSize;
        // The single 1 bit directly after the message, then zeros up to the length field.
        m_Buffer[m_BufferLength] = 0x80;
        std::memset(m_Buffer + m_BufferLength + 1, 0, total - m_BufferLength - 1);
        // The length goes into the last 8 bytes, most significant byte first.
        for (int i = 0; i < 8; ++i)
            m_Buffer[total - 1 - i] = uint8_t(bitLength >> (8 * i));
        Transform(m_Buffer, blocks);

        // Each hash word is written big-endian, giving 32 bytes in order.
        for (int i = 0; i < 8; ++i)
            StoreBigEndian32(out + 4 * i, m_Hash[i]);
        m_BufferLength = 0;
    }

    std::vector<uint8_t> Sha256Digest(const void* bytes, size_t length)
    {
        Sha256 sha;
        sha.Update(bytes, length);
        // Sized to DigestSize so that Final can write its 32 bytes into the vector's storage.
        std::vector<uint8_t> digest(Sha256::DigestSize);
        sha.Final(digest.data());
        return digest;
    }

    std::string Sha256Hex(const std::string& text)
    {
        static constexpr char Digits[] = "0123456789abcdef";
        const std::vector<uint8_t> digest = Sha256Digest(text.data(), text.size());
        std::string hex;
        hex.reserve(2 * digest.size());
        for (uint8_t byte : digest)
        {
            // High nibble first: the byte 0xa5 becomes "a5".
            hex.push_back(Digits[byte >> 4]);
            hex.push_back(Digits[byte & 0xf]);
        }
        return hex;
    }
}
