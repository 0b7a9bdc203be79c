/*
 * Tests that TextReader's ReadAll returns a stream's whole content, whether it comes from a byte
 * vector, a plain file or a gzip file, and that a missing file reads as empty text instead of
 * failing.
 */
#include "BinaryFixtures.h"
#include "TestFolders.h"
#include "ZUtil/TextReader.h"
#include <gtest/gtest.h>

namespace
{
    TEST(TextReaderTest, ReadsWholeStreamsOfAnySize)
    {
        // Sizes on each side of 4096 and just past 8192 catch a byte lost or repeated where a read
        // ends exactly at, or just past, a multiple of 4096.
        for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 8193u})
        {
            std::vector<char> bytes(size);
            for (std::size_t i = 0; i < size; ++i)
                bytes[i] = static_cast<char>('a' + i % 26);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), ZUtil::TextReader::FromVector(bytes)->ReadAll()) << size;
        }
    }

    TEST(TextReaderTest, FilesPlainAndGzipAndMissingOnes)
    {
        const std::filesystem::path folder = FenmoorTest::MakeTempDir("text");
        const std::string shader = "void main()\n{\n    gl_FragColor = vec4(1.0);\n}\n";
        FenmoorTest::WriteFile(folder / "a.shader", shader);
        FenmoorTest::WriteGzip(folder / "a.shader.gz", {shader});

        EXPECT_EQ(shader, ZUtil::TextReader::OpenFile((folder / "a.shader").wstring())->ReadAll());
        EXPECT_EQ(shader, ZUtil::TextReader::OpenGzipFile((folder / "a.shader.gz").wstring())->ReadAll());
        EXPECT_EQ("", ZUtil::TextReader::OpenFile((folder / "missing").wstring())->ReadAll());
        EXPECT_EQ("", ZUtil::TextReader::OpenGzipFile((folder / "missing").wstring())->ReadAll());
    }
}
