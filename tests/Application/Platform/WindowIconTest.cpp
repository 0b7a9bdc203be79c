// The window icon read from the data set, and every way that file can be
// unusable without stopping the game.
#include "LogCapture.h"
#include "Platform/WindowIcon.h"
#include "TestFolders.h"
#include "ZRenderer/OpenGLES2/TextureFileFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenmoor::Platform;
namespace Format = ZRenderer::OpenGLES2::TextureFileFormat;

namespace
{
    void Put32(std::string& bytes, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }

    // A texture file of one level, as the data builder lays it out.
    std::string TextureBytes(uint32_t width, uint32_t height, uint32_t format, uint32_t type,
                             const std::string& level, uint32_t levelCount = 1)
    {
        std::string bytes(Format::Signature.begin(), Format::Signature.end());
        for (uint32_t value : {0u, 0u, levelCount, 0u, width, height, Format::GL::Linear, Format::GL::Linear, format, type})
            Put32(bytes, value);
        if (levelCount == 0)
            return bytes;
        Put32(bytes, static_cast<uint32_t>(level.size()));
        return bytes + level;
    }

    std::string Pixels(size_t count, size_t bytesPerPixel)
    {
        std::string pixels;
        for (size_t i = 0; i < count * bytesPerPixel; ++i)
            pixels.push_back(static_cast<char>(i * 7 + 1));
        return pixels;
    }
}

TEST(WindowIcon, ReadsTheFirstLevelOfAnRgbaTextureFile)
{
    const auto folder = FenmoorTest::MakeTempDir("icon");
    const std::string pixels = Pixels(8, 4);
    // A level longer than its pixels need is accepted by the reader; the
    // icon takes its pixels only.
    FenmoorTest::WriteFile(folder / "Icon.tex",
                           TextureBytes(4, 2, Format::GL::RGBA, Format::GL::UnsignedByte, pixels + "tail"));
    FenmoorTest::LogCapture log;
    const std::optional<WindowIconImage> icon = LoadWindowIcon(folder / "Icon.tex");
    ASSERT_TRUE(icon);
    EXPECT_EQ(4u, icon->width);
    EXPECT_EQ(2u, icon->height);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.end()), icon->rgba);
    EXPECT_EQ(0, log.Count(ZLog::LOG_WARNING));
}

TEST(WindowIcon, AnUnusableFileMeansNoIconAndOneWarningNamingIt)
{
    const auto folder = FenmoorTest::MakeTempDir("icon");
    const std::string good = TextureBytes(4, 2, Format::GL::RGBA, Format::GL::UnsignedByte, Pixels(8, 4));
    struct Case
    {
        const char* name;
        std::string bytes;  // empty: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "", "is missing"},
        {"truncated", good.substr(0, good.size() - 5), "cannot be read"},
        {"foreign", "not a texture file at all, just text that is long enough to hold a header", "cannot be read"},
        {"rgb", TextureBytes(4, 2, Format::GL::RGB, Format::GL::UnsignedByte, Pixels(8, 3)), "does not hold raw RGBA"},
        {"packed", TextureBytes(4, 2, Format::GL::RGBA, Format::GL::UnsignedShort4444, Pixels(8, 2)), "does not hold raw RGBA"},
        {"huge", TextureBytes(257, 1, Format::GL::RGBA, Format::GL::UnsignedByte, Pixels(257, 4)), "is 257x1 pixels"},
        // Once ended every start: the first of no levels was taken.
        {"no levels", TextureBytes(4, 2, Format::GL::RGBA, Format::GL::UnsignedByte, "", 0), "has no pixels"},
    };
    for (const Case& c : cases)
    {
        const auto file = folder / (std::string(c.name) + ".tex");
        if (!c.bytes.empty())
            FenmoorTest::WriteFile(file, c.bytes);
        FenmoorTest::LogCapture log;
        EXPECT_FALSE(LoadWindowIcon(file)) << c.name;
        ASSERT_EQ(1, log.Count(ZLog::LOG_WARNING)) << c.name;
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "No window icon: " + file.string() + " " + c.reason))
            << c.name << ": " << (log.entries.empty() ? std::string() : log.entries.back().message);
        // The reader's message holds a line feed; the warning stays one line.
        for (const ZLog::LogEntry& entry : log.entries)
            if (entry.level == ZLog::LOG_WARNING)
                EXPECT_EQ(entry.message.find('\n'), std::string::npos) << c.name << ": " << entry.message;
    }
}
