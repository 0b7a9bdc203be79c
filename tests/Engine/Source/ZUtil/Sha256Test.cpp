/*
 * Tests ZUtil::Sha256 and the Sha256Hex and Sha256Digest helpers against published vectors. It
 * also checks against the sha256sum command for lengths either side of each padding boundary, and
 * across random splits of input between Update calls. HexOf renders a 32-byte digest for
 * comparison, CoreutilsDigest writes bytes to a temporary file and reads sha256sum's output
 * through a pipe, and PatternBytes supplies repeatable input. Final followed by Init must reset
 * the state for reuse.
 */
#include "ZUtil/Sha256.h"
#include "TestFolders.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include <string>

namespace
{
    // Lower-case hex, high nibble first, two characters per byte.
    std::string HexOf(const uint8_t digest[32])
    {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (int i = 0; i < 32; ++i)
        {
            hex.push_back(digits[digest[i] >> 4]);
            hex.push_back(digits[digest[i] & 0xf]);
        }
        return hex;
    }

    // Runs coreutils' sha256sum over the bytes and returns its hex digest.
    std::string CoreutilsDigest(const std::string& bytes)
    {
        const auto file = FenmoorTest::MakeTempDir("sha") / "input.bin";
        FenmoorTest::WriteFile(file, bytes);
        const std::string command = "sha256sum '" + file.string() + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        // The failure strings can never equal a 64-character digest, so the comparison fails with
        // a readable message.
        if (!pipe)
            return "popen failed";
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        ::pclose(pipe);
        // The digest is the first 64 characters of sha256sum's output line, which come before the
        // file name.
        return read ? std::string(line, 64) : "no output";
    }

    std::string PatternBytes(size_t length)
    {
        std::string bytes(length, '\0');
        for (size_t i = 0; i < length; ++i)
            bytes[i] = char((i * 131 + 7) & 0xff);
        return bytes;
    }
}

TEST(Sha256, PublishedVectors)
{
    struct Case
    {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.digest, ZUtil::Sha256Hex(c.input)) << "input length " << c.input.size();
}

TEST(Sha256, AgreesWithCoreutilsAroundThePaddingBoundary)
{
    // 55 bytes is the most that pads into one block; 56 to 63 need a second.
    for (size_t length : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000})
    {
        // 55 bytes plus 1 padding byte plus 8 length bytes makes 64, which fits one block. At 56
        // the total is 65, so a second block is needed. Lengths 119/120 and 127/128 repeat the
        // boundary one block later.
        const std::string bytes = PatternBytes(length);
        EXPECT_EQ(CoreutilsDigest(bytes), ZUtil::Sha256Hex(bytes)) << "length " << length;
    }
}

TEST(Sha256, SplitUpdatesGiveTheSameDigestAsOne)
{
    const std::string bytes = PatternBytes(3000);
    const std::string whole = ZUtil::Sha256Hex(bytes);

    // The fixed seed keeps the chunk patterns the same on every run.
    std::mt19937 random(12345);
    for (int round = 0; round < 50; ++round)
    {
        ZUtil::Sha256 sha;
        size_t offset = 0;
        while (offset < bytes.size())
        {
            // Chunks run from 0 to 149 bytes, so the test exercises both zero-length updates and
            // splits across the 64-byte block edge.
            const size_t chunk = std::min<size_t>(random() % 150, bytes.size() - offset);
            sha.Update(bytes.data() + offset, chunk);
            offset += chunk;
        }
        uint8_t digest[32];
        sha.Final(digest);
        ASSERT_EQ(whole, HexOf(digest)) << "round " << round;
    }
}

TEST(Sha256, InitStartsAFreshDigest)
{
    ZUtil::Sha256 sha;
    sha.Update("something else", 14);
    uint8_t digest[32];
    sha.Final(digest);
    // Calling Init after Final starts over, so the earlier input leaves no trace in the abc
    // digest.
    sha.Init();
    sha.Update("abc", 3);
    sha.Final(digest);
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", HexOf(digest));

    // Sha256Digest gives the same 32 bytes as the streaming interface.
    const std::vector<uint8_t> bytes = ZUtil::Sha256Digest("abc", 3);
    ASSERT_EQ(32u, bytes.size());
    EXPECT_EQ(HexOf(digest), HexOf(bytes.data()));
}
