// Textures made empty and filled from images on Mesa: uploads in each
// format, sub-images that must lie inside, fill, read-back through the
// texture's render target, setters that skip GL, and the renderer's texture
// cache staying right when textures come and go.
#include <gtest/gtest.h>

#include "MaterialTestRig.h"
#include "TextureFileBytes.h"
#include "ZRenderer/IRenderTarget.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureMipMode.h"
#include "ZRenderer/TextureWrap.h"
#include "ZUtil/BinaryReader.h"

using namespace MaterialTest;
using ZRenderer::OpenGLES2::Texture2D;
using ZUtil::Colour;
using Byte = Colour<unsigned char>;
using Image = ZRenderer::Image2D<Byte>;
using Px = std::vector<int>;
namespace Fmt = ZRenderer::TextureFormat;
namespace Filter = ZRenderer::TextureFilter;
namespace Wrap = ZRenderer::TextureWrap;

namespace
{
    // Every texture here starts with Clamp wrap and Nearest filters in both directions, so the
    // setter test below can set exactly these values and expect no GL calls.
    std::unique_ptr<Texture2D> Empty(Rig& rig, uint32_t w, uint32_t h, int32_t format = Fmt::RGBA)
    {
        return std::make_unique<Texture2D>(&rig, w, h, format, Wrap::Clamp, Wrap::Clamp, Filter::Nearest,
                                           Filter::Nearest);
    }

    // Writes the colour into every pixel row by row; with a zero width or height both loops do
    // nothing and the image stays empty.
    Image Solid(uint32_t w, uint32_t h, Byte colour)
    {
        Image image(w, h);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                image.SetPixel(x, y, colour);
        return image;
    }

    // Level 0 as GL holds it, in the given pixel format.
    std::vector<int> Contents(Rig& rig, const Texture2D& t, GLenum format, size_t bytesPerPixel)
    {
        // Converting to size_t before multiplying makes the whole product size_t, and the buffer
        // holds exactly width × height × bytesPerPixel bytes with no row padding.
        std::vector<unsigned char> bytes(size_t(t.GetWidth()) * t.GetHeight() * bytesPerPixel);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t.GetName());
        // With the default pack alignment of 4, a 2-wide RGB row of 6 bytes would be padded to 8,
        // and GL would write past the end of the buffer sized above.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, bytes.data());
        rig.Renderer().ResetState(); // the calls above went around the cache
        // Widening each byte to int lets EXPECT_EQ compare against plain integer lists and print
        // numbers rather than characters on failure.
        return std::vector<int>(bytes.begin(), bytes.end());
    }

    // Returns the channels as {r, g, b, a} so they compare directly with a Px literal.
    Px At(const ZRenderer::ITexture2D::Image& image, uint32_t x, uint32_t y)
    {
        const Byte p = image.GetPixel(x, y);
        return {p.r, p.g, p.b, p.a};
    }
}

TEST(Texture, EmptyTextureTakesItsSettings)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Texture2D t(&rig, 8, 4, Fmt::RGB, Wrap::Repeat, Wrap::Clamp, Filter::Linear, Filter::Nearest);
    EXPECT_EQ(8u, t.GetWidth());
    EXPECT_EQ(4u, t.GetHeight());
    EXPECT_EQ(Fmt::RGB, t.GetFormat());
    EXPECT_FALSE(t.GetHeaderFlag());
    EXPECT_EQ(ZRenderer::TextureMipMode::None, t.GetMipMode());
    EXPECT_EQ(Filter::Linear, t.GetMinFilter());
    EXPECT_EQ(Filter::Nearest, t.GetMagFilter());
    EXPECT_EQ(Wrap::Repeat, t.GetWrapS());
    EXPECT_EQ(Wrap::Clamp, t.GetWrapT());
    glBindTexture(GL_TEXTURE_2D, t.GetName());
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
    EXPECT_EQ(GL_LINEAR, v);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &v);
    EXPECT_EQ(GL_REPEAT, v);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &v);
    EXPECT_EQ(8, v);

    auto* colour = t.GetColourBuffer();
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ(9, colour->GetKind());
    EXPECT_EQ(8, colour->GetWidth());
    EXPECT_EQ(4, colour->GetHeight());
    EXPECT_EQ(0, colour->GetDepthFormat());
    EXPECT_EQ(Fmt::RGB, colour->GetColourFormat());
    EXPECT_EQ(nullptr, t.GetDepthBuffer());
    // The render target is made once, and each call returns the same object, which shares the
    // colour buffer checked above.
    EXPECT_EQ(t.GetRenderTarget(), t.GetRenderTarget());
    EXPECT_EQ(colour, t.GetRenderTarget()->GetColourBuffer());
}

TEST(Texture, ImagesUploadInEachFormat)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Image image(2, 1);
    image.SetPixel(0, 0, Byte(10, 20, 30, 40));
    image.SetPixel(1, 0, Byte(50, 60, 70, 80));
    struct Case
    {
        int32_t format;
        GLenum glFormat;
        size_t bpp;
        std::vector<int> stored;
    };
    // Both pixels come from the image above: RGB drops alpha, Alpha keeps only a, Luminance keeps
    // only r (10 and 50, not a mix of channels), and LuminanceAlpha keeps r and a.
    const Case cases[] = {
        {Fmt::RGBA, GL_RGBA, 4, {10, 20, 30, 40, 50, 60, 70, 80}},
        {Fmt::RGB, GL_RGB, 3, {10, 20, 30, 50, 60, 70}},
        {Fmt::Alpha, GL_ALPHA, 1, {40, 80}},
        {Fmt::Luminance, GL_LUMINANCE, 1, {10, 50}},
        {Fmt::LuminanceAlpha, GL_LUMINANCE_ALPHA, 2, {10, 40, 50, 80}},
    };
    for (const Case& c : cases)
    {
        // The 4×4 texture is replaced by the image's 2×1 size, so the size checks below show that
        // SetImage resizes.
        auto t = Empty(rig, 4, 4);
        t->SetImage(&image, c.format);
        EXPECT_EQ(2u, t->GetWidth()) << c.format;
        EXPECT_EQ(1u, t->GetHeight()) << c.format;
        EXPECT_EQ(c.format, t->GetFormat()) << c.format;
        EXPECT_EQ(c.stored, Contents(rig, *t, c.glFormat, c.bpp)) << c.format;
    }

    // Nothing happens for no image, an empty one or a format without pixels.
    auto t = Empty(rig, 4, 4);
    Image empty(0, 3);
    // Counts only GL calls made after this point, so the four SetImage calls below must each
    // return before touching GL.
    FenmoorTest::GLCallCounter calls;
    t->SetImage(nullptr, Fmt::RGBA);
    t->SetImage(&empty, Fmt::RGBA);
    t->SetImage(&image, Fmt::None);
    t->SetImage(&image, 1);
    EXPECT_EQ(0, calls.Total());
    // Size and format are still those from Empty, so none of the refused calls changed any state.
    EXPECT_EQ(4u, t->GetWidth());
    EXPECT_EQ(Fmt::RGBA, t->GetFormat());
}

TEST(Texture, SubImagesMustLieWhollyInside)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    const Image red = Solid(2, 2, Byte(255, 0, 0, 255));
    const Image none(0, 0);
    struct Case
    {
        const char* what;
        uint32_t x, y;
        const Image* image;
        bool written;
    };
    // The texture is 4×4 and the image 2×2, so a write fits only when x + 2 ≤ 4 and y + 2 ≤ 4; (2,
    // 2) just fits and (3, 2) does not. In uint32_t, 0xFFFFFFFF + 2 is 1, so the huge x would pass
    // a 32-bit sum check; the case expects nothing written.
    const Case cases[] = {
        {"inside, touching the far corner", 2, 2, &red, true},
        {"one pixel past the right edge", 3, 2, &red, false},
        {"one pixel past the top edge", 2, 3, &red, false},
        {"starting beyond the width", 4, 0, &red, false},
        {"a huge x that would wrap", 0xFFFFFFFFu, 0, &red, false},
        {"no image", 0, 0, nullptr, false},
        {"an empty image", 0, 0, &none, false},
    };
    for (const Case& c : cases)
    {
        auto t = Empty(rig, 4, 4);
        // Black first, so any pixel with a red byte of 255 can only come from the sub-image.
        t->Fill(Byte(0, 0, 0, 255));
        t->SetSubImage(c.x, c.y, c.image);
        const std::vector<int> pixels = Contents(rig, *t, GL_RGBA, 4);
        int reds = 0;
        // Steps one pixel at a time and counts pixels whose red byte is 255; a full write gives 4.
        for (size_t i = 0; i < pixels.size(); i += 4)
            reds += pixels[i] == 255;
        EXPECT_EQ(c.written ? 4 : 0, reds) << c.what;
        if (c.written)
        {
            // (3 × 4 + 3) × 4 = 60 is the red byte of pixel (3, 3), the far corner, which only a
            // write at (2, 2) reaches.
            EXPECT_EQ(255, pixels[(3 * 4 + 3) * 4]) << c.what;
        }
    }

    // A sub-image is converted in the texture's own format.
    auto alpha = Empty(rig, 2, 1, Fmt::Alpha);
    Image one(1, 1);
    one.SetPixel(0, 0, Byte(1, 2, 3, 99));
    alpha->SetSubImage(1, 0, &one);
    // The Alpha texture stores one byte per pixel taken from a, so pixel 1 holds 99, not the r of
    // 1.
    EXPECT_EQ(99, Contents(rig, *alpha, GL_ALPHA, 1)[1]);
}

TEST(Texture, FillAndReadPixelsThroughTheTexturesTarget)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto t = Empty(rig, 3, 2);
    t->Fill(Byte(1, 2, 3, 4));
    auto image = t->ReadPixels();
    ASSERT_EQ(3u, image->GetWidth());
    ASSERT_EQ(2u, image->GetHeight());
    // Pixel (2, 1) is the last one of the 3×2 image, so the fill reached the far corner.
    EXPECT_EQ((Px{1, 2, 3, 4}), At(*image, 2, 1));
    EXPECT_EQ(t->GetColourBuffer(), rig.Renderer().GetCurrentRenderTarget()->GetColourBuffer())
        << "the read-back target stays current";

    // Drawing into the texture through its render target.
    rig.Renderer().SetRenderTarget(t->GetRenderTarget());
    // Clear takes channels from 0 to 1, so green 1 reads back as 255.
    rig.Clear(0, 1, 0, 1);
    auto green = t->ReadPixels();
    EXPECT_EQ((Px{0, 255, 0, 255}), At(*green, 0, 0));

    auto rgb = Empty(rig, 2, 2, Fmt::RGB);
    rgb->Fill(Byte(7, 8, 9, 10));
    // An RGB texture has no alpha byte, so the fill's 10 is dropped and each of the four pixels
    // stores 7, 8, 9.
    EXPECT_EQ((std::vector<int>{7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9}), Contents(rig, *rgb, GL_RGB, 3));

    // A texture read from a file reads back too.
    const auto bytes = TextureTest::FileBytes(TextureTest::RawHeader(TextureTest::GL::RGBA, 1, 1),
                                              {TextureTest::Pixels({9, 8, 7, 255})});
    auto reader = ZUtil::BinaryReader::FromVector(bytes);
    Texture2D fromFile(&rig, *reader);
    EXPECT_EQ((Px{9, 8, 7, 255}), At(*fromFile.ReadPixels(), 0, 0));
    // Puts the default target back before t and fromFile are destroyed, because ReadPixels leaves
    // the texture's own target current.
    rig.Renderer().SetRenderTarget(nullptr);
}

TEST(Texture, SettersSkipGLWhenNothingChanges)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto t = Empty(rig, 2, 2);
    FenmoorTest::GLCallCounter calls;
    t->SetMinFilter(Filter::Nearest);
    t->SetMipMode(ZRenderer::TextureMipMode::None);
    t->SetMagFilter(Filter::Nearest);
    t->SetWrapS(Wrap::Clamp);
    t->SetWrapT(Wrap::Clamp);
    // Each value equals the one Empty set, so all five setters must return without a GL call.
    EXPECT_EQ(0, calls.Total());

    t->SetMinFilter(Filter::Linear);
    t->SetMipMode(ZRenderer::TextureMipMode::Nearest);
    t->SetMagFilter(Filter::Linear);
    t->SetWrapS(Wrap::Repeat);
    // Min filter and mip mode both set GL_TEXTURE_MIN_FILTER, so these four changes make four
    // calls. SetWrapT is not called again here.
    EXPECT_EQ(4, calls.Count("glTexParameteri"));
    GLint v = 0;
    // Reads whatever is bound to GL_TEXTURE_2D, so the expected value holds only if the setters
    // leave t bound. Linear min filter with Nearest mip mode combine into
    // GL_LINEAR_MIPMAP_NEAREST.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
    EXPECT_EQ(GL_LINEAR_MIPMAP_NEAREST, v);
}

TEST(Texture, ChangesReachTheRightTextureWhateverUnitWasActive)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto a = Empty(rig, 2, 2);
    auto b = Empty(rig, 2, 2);
    // b on unit 1, a on unit 0, and unit 1 left active, as a draw with two
    // samplers leaves it.
    rig.Renderer().SetUnitTexture(1, b.get());
    rig.Renderer().BindTextureUnit(1);
    rig.Renderer().SetUnitTexture(0, a.get());
    rig.Renderer().BindTextureUnit(0);
    // Unit 1, holding b, is now active, so a setter that only touched the active unit's binding
    // would change b instead of a.
    rig.Renderer().SetActiveTextureUnit(1);

    a->SetMagFilter(Filter::Linear);
    GLint v = 0;
    // These direct GL calls change bindings behind the renderer's back, which is why ResetState
    // follows at the end.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, a->GetName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
    EXPECT_EQ(GL_LINEAR, v);
    glBindTexture(GL_TEXTURE_2D, b->GetName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
    EXPECT_EQ(GL_NEAREST, v) << "the texture on the other unit is untouched";
    rig.Renderer().ResetState();
}

TEST(Texture, ANewTextureAfterADestroyedOneDrawsItsOwnPixels)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    std::unique_ptr<ZRenderer::IStandardMaterial> m(
        static_cast<ZRenderer::IStandardMaterial*>(rig.Factory().CreateMaterial(true).release()));
    // Without blending, the drawn pixel takes the texture colour exactly, and the expected alpha
    // is 255.
    m->DisableBlending();
    for (const Byte colour : {Byte(255, 0, 0, 255), Byte(0, 255, 0, 255), Byte(0, 0, 255, 255)})
    {
        // Often at the address of the one before, whose GL name is freed too.
        auto t = Empty(rig, 1, 1);
        t->Fill(colour);
        m->SetTexture(t.get());
        rig.Clear();
        rig.DrawQuad(m.get(), 0, 0, 8, 8);
        // (4, 4) is the middle of the 8×8 quad, away from its edges.
        EXPECT_EQ((Px{colour.r, colour.g, colour.b, 255}), rig.Pixel(4, 4));

        // Drawn into as a render target before it goes.
        rig.Renderer().SetRenderTarget(t->GetRenderTarget());
        rig.Renderer().SetRenderTarget(nullptr);
        m->SetTexture(nullptr);
    }
}
