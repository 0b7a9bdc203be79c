// The window icon the data builder draws: a texture file the window can set
// (one level of raw RGBA bytes), round, and a picture rather than a fill.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "DataBuilder/DemoData.h"
#include "DataBuilder/TextureFileWriter.h"
#include "DataBuilder/WindowIcon.h"
#include "TestFolders.h"

using namespace Fenmoor::DataBuilder;
namespace Format = ZRenderer::OpenGLES2::TextureFileFormat;

namespace
{
    // Copies four bytes into a native integer, so the value is read in host byte order at any
    // alignment.
    uint32_t U32(const std::string& b, size_t offset)
    {
        uint32_t v;
        std::memcpy(&v, b.data() + offset, 4);
        return v;
    }
}

TEST(WindowIcon, TheDataSetHoldsItAsOneLevelOfRgbaBytes)
{
    const auto media = FenmoorTest::MakeTempDir("media");
    BuildDemoData(media);
    const std::string file = FenmoorTest::ReadFile(media / "Icon.tex");
    const size_t header = Format::Signature.size();
    const uint32_t n = WindowIconExtent;
    // The expected size is the signature, the header, a 4-byte level length and n × n RGBA pixels.
    // That means the pixels start at header + 44, right after the length stored at header + 40.
    ASSERT_EQ(header + Format::HeaderSize + 4 + n * n * 4, file.size());
    EXPECT_EQ(0, std::memcmp(file.data(), Format::Signature.data(), header));
    // Offsets count from the end of the signature, and each message names the field being checked.
    EXPECT_EQ(0u, U32(file, header + 0)) << "raw";
    EXPECT_EQ(1u, U32(file, header + 8)) << "levels";
    EXPECT_EQ(n, U32(file, header + 16));
    EXPECT_EQ(n, U32(file, header + 20));
    EXPECT_EQ(Format::GL::RGBA, U32(file, header + 32));
    EXPECT_EQ(Format::GL::UnsignedByte, U32(file, header + 36));
    EXPECT_EQ(n * n * 4, U32(file, header + 40));
    const std::vector<char> pixels = DrawWindowIcon();
    EXPECT_EQ(0, std::memcmp(file.data() + header + 44, pixels.data(), pixels.size()));
}

TEST(WindowIcon, ARoundBadgeWithAPictureInIt)
{
    const std::vector<char> pixels = DrawWindowIcon();
    const uint32_t n = WindowIconExtent;
    ASSERT_EQ(size_t(n) * n * 4, pixels.size());
    // Each pixel takes 4 bytes, and alpha is the fourth byte of pixel (x, y).
    const auto alpha = [&](uint32_t x, uint32_t y) { return static_cast<unsigned char>(pixels[(y * n + x) * 4 + 3]); };
    // Transparent corners alongside an opaque centre, and an opaque point 4 pixels below the
    // middle of the top edge, show a disc that nearly fills the square.
    for (uint32_t corner : {0u, n - 1})
    {
        EXPECT_EQ(0, alpha(corner, 0));
        EXPECT_EQ(0, alpha(corner, n - 1));
    }
    EXPECT_EQ(255, alpha(n / 2, n / 2));
    EXPECT_EQ(255, alpha(n / 2, 4));
    std::set<uint32_t> colours;
    bool partlyCovered = false;
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        uint32_t rgb = 0;
        // Only the three colour bytes are copied, and the fourth byte stays zero, so one colour
        // seen at different alphas counts once.
        std::memcpy(&rgb, pixels.data() + i, 3);
        colours.insert(rgb);
        const unsigned char a = static_cast<unsigned char>(pixels[i + 3]);
        // Any alpha strictly between 0 and 255 shows the rim is blended rather than cut hard.
        partlyCovered = partlyCovered || (a > 0 && a < 255);
    }
    EXPECT_GT(colours.size(), 50u) << "a picture, not a fill";
    EXPECT_TRUE(partlyCovered) << "the rim is smoothed";
}
