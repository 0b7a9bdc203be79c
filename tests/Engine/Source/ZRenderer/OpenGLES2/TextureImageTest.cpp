// The pictures textures upload and read back: both image classes behave
// alike, and upload bytes convert back into images per format.
#include <gtest/gtest.h>

#include <functional>

#include "ZRenderer/Image2D.h"
#include "ZRenderer/OpenGLES2/ImageBytes.h"
#include "ZRenderer/RGBA32Image2D.h"
#include "ZRenderer/TextureFormat.h"

using Byte = ZUtil::Colour<unsigned char>;
using Image = ZRenderer::IImage2D<Byte>;
namespace Fmt = ZRenderer::TextureFormat;

namespace
{
    // Names an image class and how to build a w x h one, so each test runs once per class through
    // the IImage2D interface.
    struct Kind
    {
        const char* name;
        std::function<std::unique_ptr<Image>(uint32_t, uint32_t)> make;
    };

    const Kind kinds[] = {
        {"Image2D", [](uint32_t w, uint32_t h) { return std::make_unique<ZRenderer::Image2D<Byte>>(w, h); }},
        {"RGBA32Image2D",
         [](uint32_t w, uint32_t h) {
             // The buffer is w × h × 4 bytes, zeroed by the () on new, and handed to the image.
             return std::make_unique<ZRenderer::RGBA32Image2D>(
                 w, h, std::unique_ptr<unsigned char[]>(new unsigned char[size_t(w) * h * 4]()));
         }},
    };

    // Pixel (x, y) = (x, y, x + y, 200).
    void Number(Image& image)
    {
        // Sizes in these tests stay small (x + y is at most 4), so the casts to unsigned char
        // never wrap.
        for (uint32_t y = 0; y < image.GetHeight(); ++y)
            for (uint32_t x = 0; x < image.GetWidth(); ++x)
                image.SetPixel(x, y, Byte(static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                                          static_cast<unsigned char>(x + y), 200));
    }
}

TEST(TextureImage, PixelsOutsideReadTransparentBlackAndIgnoreWrites)
{
    for (const Kind& k : kinds)
    {
        auto image = k.make(3, 2);
        Number(*image);
        EXPECT_EQ(Byte(2, 1, 3, 200), image->GetPixel(2, 1)) << k.name;
        // One past the width, one past the height, and the largest uint32 on each axis: each must
        // read as (0, 0, 0, 0) and ignore the write.
        for (auto [x, y] : {std::pair<uint32_t, uint32_t>{3, 0}, {0, 2}, {0xFFFFFFFFu, 0}, {0, 0xFFFFFFFFu}})
        {
            EXPECT_EQ(Byte(0, 0, 0, 0), image->GetPixel(x, y)) << k.name;
            image->SetPixel(x, y, Byte(9, 9, 9, 9));
        }
        // Every inside pixel still holds its numbered value after the outside writes.
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 3; ++x)
                EXPECT_EQ(Byte(x, y, x + y, 200), image->GetPixel(x, y)) << k.name << " untouched by outside writes";
    }
}

TEST(TextureImage, WholeImageOperations)
{
    for (const Kind& k : kinds)
    {
        // An odd and an even height, so a middle row that stays in place is covered as well as
        // rows that all swap.
        for (uint32_t height : {3u, 4u})
        {
            auto image = k.make(2, height);
            Number(*image);
            image->FlipVertically();
            for (uint32_t y = 0; y < height; ++y)
                EXPECT_EQ(Byte(1, height - 1 - y, height - y, 200), image->GetPixel(1, y)) << k.name << " " << height;
        }

        auto image = k.make(2, 2);
        Number(*image);
        // Invert turns each colour channel c into 255 − c and leaves alpha alone, so (1, 0, 1,
        // 200) becomes (254, 255, 254, 200).
        image->Invert();
        EXPECT_EQ(Byte(254, 255, 254, 200), image->GetPixel(1, 0)) << k.name;
        image->SetAlpha(7);
        // Pixel (1, 1) was (1, 1, 2) before inverting; SetAlpha changes only alpha.
        EXPECT_EQ(Byte(254, 254, 253, 7), image->GetPixel(1, 1)) << k.name;

        auto copy = image->Clone();
        const auto& original = *image;
        const auto& clone = *copy;
        // Clone keeps the concrete class, not just the interface.
        EXPECT_EQ(typeid(original), typeid(clone)) << k.name;
        copy->SetPixel(0, 0, Byte(1, 1, 1, 1));
        EXPECT_EQ(Byte(255, 255, 255, 7), image->GetPixel(0, 0)) << k.name << ": the clone is independent";
        EXPECT_EQ(Byte(1, 1, 1, 1), copy->GetPixel(0, 0)) << k.name;

        // After resizing to 5x1, a write at x = 4, outside the old width of 2, must land.
        image->Resize(5, 1);
        EXPECT_EQ(5u, image->GetWidth()) << k.name;
        EXPECT_EQ(1u, image->GetHeight()) << k.name;
        image->SetPixel(4, 0, Byte(4, 4, 4, 4));
        EXPECT_EQ(Byte(4, 4, 4, 4), image->GetPixel(4, 0)) << k.name;
    }
}

TEST(TextureImage, UploadBytesAndBackPerFormat)
{
    using ZRenderer::OpenGLES2::BytesToImage;
    using ZRenderer::OpenGLES2::ImageToBytes;
    ZRenderer::Image2D<Byte> source(2, 1);
    source.SetPixel(0, 0, Byte(10, 20, 30, 40));
    source.SetPixel(1, 0, Byte(50, 60, 70, 80));
    struct Case
    {
        int32_t format;
        std::vector<unsigned char> bytes;
        Byte first; // pixel 0 after converting the bytes back
    };
    // Each format keeps its own channels in pixel order: RGB drops alpha, Alpha keeps only alpha,
    // Luminance takes red, and LuminanceAlpha takes red and alpha. Reading back fills what the
    // bytes lack, with 255 for colour under Alpha and 255 for alpha under RGB and Luminance.
    const Case cases[] = {
        {Fmt::RGBA, {10, 20, 30, 40, 50, 60, 70, 80}, Byte(10, 20, 30, 40)},
        {Fmt::RGB, {10, 20, 30, 50, 60, 70}, Byte(10, 20, 30, 255)},
        {Fmt::Alpha, {40, 80}, Byte(255, 255, 255, 40)},
        {Fmt::Luminance, {10, 50}, Byte(10, 10, 10, 255)},
        {Fmt::LuminanceAlpha, {10, 40, 50, 80}, Byte(10, 10, 10, 40)},
    };
    std::vector<unsigned char> bytes;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(ImageToBytes(source, c.format, bytes)) << c.format;
        EXPECT_EQ(c.bytes, bytes) << c.format;
        ZRenderer::Image2D<Byte> back(2, 1);
        ASSERT_TRUE(BytesToImage(back, c.format, bytes.data(), bytes.size())) << c.format;
        EXPECT_EQ(c.first, back.GetPixel(0, 0)) << c.format;
        // One byte short of two pixels' worth is refused.
        EXPECT_FALSE(BytesToImage(back, c.format, bytes.data(), bytes.size() - 1)) << c.format << ": too few bytes";
    }
    // bytes still holds the last case's output here, so finding it empty afterwards shows that a
    // refused format clears it.
    for (int32_t format : {int32_t(Fmt::None), int32_t(1), int32_t(99)})
    {
        EXPECT_FALSE(ImageToBytes(source, format, bytes)) << format;
        EXPECT_TRUE(bytes.empty()) << format;
    }
}
