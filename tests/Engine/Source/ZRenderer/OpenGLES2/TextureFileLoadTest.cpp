// Texture files loaded into OpenGL on Mesa: every raw pixel layout draws its
// pixels, mip levels get their sizes, filters follow the file and the UI
// scale, textures clamp, and a damaged file leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "MaterialTestRig.h"
#include "TextureFileBytes.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureMipMode.h"
#include "ZRenderer/TextureWrap.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"

using namespace MaterialTest;
using namespace TextureTest;
using ZRenderer::OpenGLES2::Texture2D;
using Px = std::vector<int>;
namespace Fmt = ZRenderer::TextureFormat;
namespace Filter = ZRenderer::TextureFilter;
namespace Mip = ZRenderer::TextureMipMode;

namespace
{
    // Constructs a Texture2D straight from the bytes through a reader, so each call makes a new
    // texture rather than going through the path-keyed Texture2D::Load.
    std::unique_ptr<Texture2D> Load(Rig& rig, const std::vector<char>& bytes)
    {
        auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return std::make_unique<Texture2D>(&rig, *reader);
    }

    // A standard material showing the texture; with blending off, the colour drawn over the white
    // clear is the texel's own colour.
    std::unique_ptr<ZRenderer::IStandardMaterial> Material(Rig& rig, const ZRenderer::ITexture2D* texture, bool blend)
    {
        std::unique_ptr<ZRenderer::IStandardMaterial> m(
            static_cast<ZRenderer::IStandardMaterial*>(rig.Factory().CreateMaterial(true).release()));
        m->SetTexture(texture);
        if (!blend)
            m->DisableBlending();
        return m;
    }

    GLint BoundParameter(const Texture2D& texture, GLenum name)
    {
        // Binds directly on unit 0, around the renderer's cached binding state, to read what GL
        // itself holds for this texture.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.GetName());
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    std::vector<char> Floats(std::initializer_list<float> values)
    {
        // Four bytes per float in host byte order, the layout GL reads from client memory for
        // GL::Float pixels.
        std::vector<char> bytes(values.size() * 4);
        std::memcpy(bytes.data(), values.begin(), bytes.size());
        return bytes;
    }
}

TEST(TextureFileLoad, EachRawPixelLayoutDrawsItsPixels)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    struct Case
    {
        const char* what;
        uint32_t format, type;
        std::vector<char> texel;
        int32_t textureFormat;
        bool blend; // over white with SrcAlpha, else opaque
        Px expected;
    };
    // Blended cases draw over white with source alpha, and an alpha-only texel has black colour:
    // alpha 64 gives 255 × (1 − 64/255) ≈ 191, and luminance 200 with alpha 128 gives 200 ×
    // 128/255 + 255 × 127/255 ≈ 227. Floats scale by 255, so 0.5 becomes 128 and 0.25 becomes 64.
    const Case cases[] = {
        {"RGBA bytes", GL::RGBA, GL::UnsignedByte, Pixels({10, 20, 30, 255}), Fmt::RGBA, false, {10, 20, 30}},
        {"RGB bytes", GL::RGB, GL::UnsignedByte, Pixels({40, 50, 60}), Fmt::RGB, false, {40, 50, 60}},
        {"luminance", GL::Luminance, GL::UnsignedByte, Pixels({70}), Fmt::Luminance, false, {70, 70, 70}},
        {"alpha", GL::Alpha, GL::UnsignedByte, Pixels({64}), Fmt::Alpha, true, {191, 191, 191}},
        {"luminance-alpha", GL::LuminanceAlpha, GL::UnsignedByte, Pixels({200, 128}), Fmt::LuminanceAlpha, true,
         {227, 227, 227}},
        {"RGBA 4-4-4-4", GL::RGBA, GL::UnsignedShort4444, Pixels({0xF8, 0xF0}), Fmt::RGBA, false, {255, 0, 255}},
        {"RGBA 5-5-5-1", GL::RGBA, GL::UnsignedShort5551, Pixels({0xC1, 0x07}), Fmt::RGBA, false, {0, 255, 0}},
        {"RGB 5-6-5", GL::RGB, GL::UnsignedShort565, Pixels({0x00, 0xF8}), Fmt::RGB, false, {255, 0, 0}},
        {"RGB floats", GL::RGB, GL::Float, Floats({0.5f, 0.25f, 1.0f}), Fmt::RGB, false, {128, 64, 255}},
    };
    for (const Case& c : cases)
    {
        // Each case is a 1x1 file with one level of one texel, so the whole 8x8 quad shows that
        // texel and the centre pixel (4, 4) is its colour.
        auto texture = Load(rig, FileBytes(RawHeader(c.format, 1, 1, 1, c.type), {c.texel}));
        EXPECT_EQ(c.textureFormat, texture->GetFormat()) << c.what;
        EXPECT_EQ(1u, texture->GetWidth()) << c.what;
        auto material = Material(rig, texture.get(), c.blend);
        rig.Clear(1, 1, 1, 1);
        rig.DrawQuad(material.get(), 0, 0, 8, 8);
        EXPECT_TRUE(Near(c.expected, rig.Pixel(4, 4))) << c.what;
    }
}

TEST(TextureFileLoad, DemoTexturesFromTheDataBuilderLoadAndDraw)
{
    FENMOOR_REQUIRE_DISPLAY();
    const auto dir = FenmoorTest::BuildMediaDir() / "Textures";
    // Checker.tex stands for the whole data set: when it is missing the test is skipped instead of
    // failing.
    if (!std::filesystem::exists(dir / "Checker.tex"))
        GTEST_SKIP() << "the demo data set is not built";
    Rig rig;
    struct Case
    {
        const char* name;
        uint32_t width, height;
        int32_t format;
        bool premultiplied;
        Px origin; // drawn opaque at the texture's first pixel
    };
    const Case cases[] = {
        {"Checker.tex", 64, 64, Fmt::RGBA, false, {255, 0, 0}},
        {"Gradient.tex", 32, 16, Fmt::RGB, false, {0, 0, 255}},
        {"Glow.tex", 32, 32, Fmt::Alpha, true, {0, 0, 0}},
        {"Grey.tex", 16, 16, Fmt::Luminance, false, {100, 100, 100}},
        {"GreyAlpha.tex", 16, 16, Fmt::LuminanceAlpha, false, {200, 200, 200}},
        {"Badge4444.tex", 8, 8, Fmt::RGBA, false, {255, 0, 255}},
    };
    for (const Case& c : cases)
    {
        const auto texture = Texture2D::Load(&rig, (dir / c.name).wstring());
        EXPECT_EQ(c.width, texture->GetWidth()) << c.name;
        EXPECT_EQ(c.height, texture->GetHeight()) << c.name;
        EXPECT_EQ(c.format, texture->GetFormat()) << c.name;
        // The file's header flag is what the texture reports as premultiplied.
        EXPECT_EQ(c.premultiplied, texture->GetHeaderFlag()) << c.name;
        auto material = Material(rig, texture.get(), false);
        rig.Clear(1, 1, 1, 1);
        // One screen pixel per texel, so the sample is the first texel.
        rig.DrawQuad(material.get(), 0, 0, float(c.width), float(c.height));
        EXPECT_TRUE(Near(c.origin, rig.Pixel(0, 0))) << c.name;
    }
}

TEST(TextureFileLoad, MipLevelsHalveDownToOnePixelAndAreSampled)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // 256x64 with 9 levels: the width halves to 1 at level 8, while the height reaches 1 at level
    // 6 and stays there, as the sizes table lists.
    Header header = RawHeader(GL::RGB, 256, 64, 9);
    header.minFilter = GL::NearestMipmapNearest;
    std::vector<std::vector<char>> levels;
    for (uint32_t i = 0; i < 9; ++i)
        levels.push_back(Repeat(size_t(std::max(1u, 256u >> i)) * std::max(1u, 64u >> i), {int(i) * 20, 0, 0}));
    auto texture = Load(rig, FileBytes(header, levels));

    const std::pair<int, int> sizes[9] = {{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4},
                                          {8, 2},    {4, 1},    {2, 1},   {1, 1}};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->GetName());
    for (int i = 0; i < 9; ++i)
    {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(sizes[i], std::make_pair(int(w), int(h))) << "level " << i;
    }
    rig.Renderer().ResetState(); // the binding above went around the cache

    // An eighth of the size samples level 3.
    auto material = Material(rig, texture.get(), false);
    rig.Clear();
    rig.DrawQuad(material.get(), 0, 0, 32, 8);
    // Level 3 was filled with red 3 × 20 = 60, so 60 shows that level was sampled and not level 0,
    // whose red is 0.
    EXPECT_EQ(60, rig.Pixel(16, 4)[0]);
}

TEST(TextureFileLoad, FiltersFollowTheFileExceptAtUIScaleOneAndAHalf)
{
    FENMOOR_REQUIRE_DISPLAY();
    struct Case
    {
        float uiScale;
        uint32_t levels, fileMin, fileMag;
        int32_t min, mip, mag;
        GLint glMin, glMag;
    };
    // The file's filters are kept as they are at UI scale 1 and 2; at 1.5 both become linear, with
    // linear mip blending when the file has a second level. 0x1234 in either slot comes out as
    // nearest.
    const Case cases[] = {
        {1.0f, 1, GL::Nearest, GL::Nearest, Filter::Nearest, Mip::None, Filter::Nearest, GL_NEAREST, GL_NEAREST},
        {1.0f, 1, GL::Linear, GL::Linear, Filter::Linear, Mip::None, Filter::Linear, GL_LINEAR, GL_LINEAR},
        {2.0f, 2, GL::NearestMipmapNearest, GL::Nearest, Filter::Nearest, Mip::Nearest, Filter::Nearest,
         GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {1.0f, 2, GL::LinearMipmapNearest, GL::Linear, Filter::Linear, Mip::Nearest, Filter::Linear,
         GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {1.0f, 2, GL::NearestMipmapLinear, GL::Nearest, Filter::Nearest, Mip::Linear, Filter::Nearest,
         GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
        {1.0f, 2, GL::LinearMipmapLinear, 0x1234, Filter::Linear, Mip::Linear, Filter::Nearest,
         GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST},
        {1.0f, 1, 0x1234, GL::Nearest, Filter::Nearest, Mip::None, Filter::Nearest, GL_NEAREST, GL_NEAREST},
        {1.5f, 2, GL::Nearest, GL::Nearest, Filter::Linear, Mip::Linear, Filter::Linear, GL_LINEAR_MIPMAP_LINEAR,
         GL_LINEAR},
        {1.5f, 1, GL::Nearest, GL::Nearest, Filter::Linear, Mip::None, Filter::Linear, GL_LINEAR, GL_LINEAR},
    };
    // One rig serves every case; the scale is set before each load, so each texture is made under
    // that case's scale.
    Rig rig(8, 8);
    for (const Case& c : cases)
    {
        rig.SetUIScale(c.uiScale);
        Header header = RawHeader(GL::Alpha, 2, 2, c.levels);
        header.minFilter = c.fileMin;
        header.magFilter = c.fileMag;
        std::vector<std::vector<char>> levels{Pixels({1, 2, 3, 4})};
        // A 2x2 first level gets a 1x1 second level of one Alpha byte for the mip cases.
        if (c.levels == 2)
            levels.push_back(Pixels({5}));
        auto texture = Load(rig, FileBytes(header, levels));
        const std::string what = "scale " + std::to_string(c.uiScale) + ", file min filter " + std::to_string(c.fileMin);
        EXPECT_EQ(c.min, texture->GetMinFilter()) << what;
        EXPECT_EQ(c.mip, texture->GetMipMode()) << what;
        EXPECT_EQ(c.mag, texture->GetMagFilter()) << what;
        EXPECT_EQ(c.glMin, BoundParameter(*texture, GL_TEXTURE_MIN_FILTER)) << what;
        EXPECT_EQ(c.glMag, BoundParameter(*texture, GL_TEXTURE_MAG_FILTER)) << what;
        // Wrap is not in the file: each load here clamps on both axes.
        EXPECT_EQ(ZRenderer::TextureWrap::Clamp, texture->GetWrapS()) << what;
        EXPECT_EQ(ZRenderer::TextureWrap::Clamp, texture->GetWrapT()) << what;
        EXPECT_EQ(GL_CLAMP_TO_EDGE, BoundParameter(*texture, GL_TEXTURE_WRAP_S)) << what;
        EXPECT_EQ(GL_CLAMP_TO_EDGE, BoundParameter(*texture, GL_TEXTURE_WRAP_T)) << what;
    }
}

TEST(TextureFileLoad, CoordinatesBeyondTheEdgeClamp)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // A 2x1 texture, red then green.
    auto texture = Load(rig, FileBytes(RawHeader(GL::RGB, 2, 1), {Pixels({255, 0, 0, 0, 255, 0})}));
    auto material = Material(rig, texture.get(), false);
    rig.Clear();
    // Across 64 pixels u runs from 0 to 4, so pixel 4 samples u ≈ 0.28 inside the first texel and
    // pixel 60 samples u ≈ 3.8, far past the right edge.
    rig.DrawQuad(material.get(), 0, 0, 64, 8, 0, 0, 4, 1); // u from 0 to 4
    EXPECT_EQ((Px{255, 0, 0, 255}), rig.Pixel(4, 4));
    EXPECT_EQ((Px{0, 255, 0, 255}), rig.Pixel(60, 4)) << "the last texel repeats instead of the texture";
}

TEST(TextureFileLoad, DamagedFilesTouchNoGLStateAndRaiseTheirException)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // Drawing with this texture first leaves it bound, so the checks after the loop can tell
    // whether a failed load disturbed the binding.
    auto good = Load(rig, FileBytes(RawHeader(GL::RGB, 1, 1), {Pixels({0, 0, 255})}));
    auto material = Material(rig, good.get(), false);
    rig.DrawQuad(material.get(), 0, 0, 8, 8); // the good texture is bound

    std::vector<char> foreign = FileBytes(RawHeader(GL::RGB, 1, 1), {Pixels({0, 0, 255})});
    // Changes one signature byte so the reader refuses the file at its start.
    foreign[3] = 0;
    // Level 0 is the 12 bytes that 2x2 RGB needs and level 1 its 3; dropping the last byte leaves
    // level 1's count promising more than the file holds.
    std::vector<char> truncated = FileBytes(RawHeader(GL::RGB, 2, 2, 2), {std::vector<char>(12), Pixels({1, 2, 3})});
    truncated.pop_back();
    // RGBA needs 4 bytes for the 1x1 second level, but the file gives 3.
    const std::vector<char> shortLevel = FileBytes(RawHeader(GL::RGBA, 2, 2, 2), {std::vector<char>(16), Pixels({1, 2, 3})});
    struct Case
    {
        const char* what;
        const std::vector<char>& bytes;
    };
    for (const Case& c : {Case{"foreign signature", foreign}, Case{"last level cut short", truncated},
                          Case{"second level smaller than its pixels", shortLevel}})
    {
        // Counts GL calls made while it lives, so zero means a damaged file fails in reading,
        // before any texture is created or bound.
        FenmoorTest::GLCallCounter calls;
        EXPECT_THROW(Load(rig, c.bytes), ZUtil::InvalidDataException) << c.what;
        EXPECT_EQ(0, calls.Total()) << c.what;
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // The good texture is still the bound one and still draws its blue.
    EXPECT_EQ(GLint(good->GetName()), bound);
    rig.Clear();
    rig.DrawQuad(material.get(), 0, 0, 8, 8);
    EXPECT_EQ((Px{0, 0, 255, 255}), rig.Pixel(4, 4));
}

TEST(TextureFileLoad, SharedLoadsByPath)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    const auto path = FenmoorTest::MakeTempDir("tex") / "shared.tex";
    // Writes a w x 1 Alpha texture to the same path, replacing the previous file.
    auto write = [&](uint32_t w) {
        const auto bytes = FileBytes(RawHeader(GL::Alpha, w, 1), {std::vector<char>(w)});
        FenmoorTest::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    };
    write(2);
    auto first = Texture2D::Load(&rig, path.wstring());
    write(4);
    auto second = Texture2D::Load(&rig, path.wstring());
    // While the first texture lives, loading the same path returns that same shared object, even
    // though the file on disk is now 4 wide.
    EXPECT_EQ(first, second);
    EXPECT_EQ(2u, second->GetWidth());
    first.reset();
    second.reset();
    auto third = Texture2D::Load(&rig, path.wstring());
    EXPECT_EQ(4u, third->GetWidth()) << "read anew once the texture is gone";

    // A path with no file raises some std::exception; the test does not pin down which kind.
    EXPECT_THROW(Texture2D::Load(&rig, (path.parent_path() / "missing.tex").wstring()), std::exception);
}
