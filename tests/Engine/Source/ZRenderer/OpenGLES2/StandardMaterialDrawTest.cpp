// The standard material drawing through the real renderer on Mesa: what
// reaches the pixels for colours, textures, vertex colours, blending,
// premultiplied alpha, the clip plane and the batchable variant's clip-space
// vertices.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MaterialTestRig.h"
#include "TextureFileBytes.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/ITexture2D.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/IMatrixStack.h"

using namespace MaterialTest;
using ZUtil::Colour;
using Px = std::vector<int>;
namespace GL = TextureTest::GL;

namespace
{
    // The factory's material is cast to IStandardMaterial without a check. A plain value of true
    // selects the plain script and false selects the batchable one, as the StandardMaterial tests
    // check.
    std::unique_ptr<ZRenderer::IStandardMaterial> Material(Rig& rig, bool plain = true)
    {
        return std::unique_ptr<ZRenderer::IStandardMaterial>(
            static_cast<ZRenderer::IStandardMaterial*>(rig.Factory().CreateMaterial(plain).release()));
    }

    // The texture is loaded from file bytes held in memory, read through a BinaryReader.
    std::unique_ptr<ZRenderer::ITexture2D> Texture(Rig& rig, const std::vector<char>& fileBytes)
    {
        auto reader = ZUtil::BinaryReader::FromVector(fileBytes);
        return rig.Factory().LoadTexture(*reader);
    }
}

TEST(StandardMaterialDraw, SolidColourFillsExactlyTheQuad)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto material = Material(rig);
    material->DisableBlending();
    material->SetColour(Colour<float>(1.0f, 0.0f, 0.0f, 1.0f));
    rig.Clear();
    // The quad covers a range that includes 16 and excludes 48 on each axis. So pixels 16 and 47
    // are red, while 15 and 48 keep the black of Clear's zero defaults.
    rig.DrawQuad(material.get(), 16, 16, 48, 48);
    EXPECT_EQ((Px{255, 0, 0, 255}), rig.Pixel(16, 16));
    EXPECT_EQ((Px{255, 0, 0, 255}), rig.Pixel(47, 47));
    // Only the red channel is checked outside the quad, because the clear left every channel at 0.
    EXPECT_EQ(0, rig.Pixel(15, 16)[0]);
    EXPECT_EQ(0, rig.Pixel(48, 47)[0]);
}

TEST(StandardMaterialDraw, TexturePixelsTimesVertexAndMaterialColour)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // 2×2, nearest: bottom row red, green; top row blue, white.
    auto texture = Texture(rig, TextureTest::FileBytes(TextureTest::RawHeader(GL::RGBA, 2, 2),
                                                       {TextureTest::Pixels({255, 0, 0, 255, 0, 255, 0, 255, 0, 0,
                                                                             255, 255, 255, 255, 255, 255})}));
    auto material = Material(rig);
    material->DisableBlending();
    material->SetTexture(texture.get());
    rig.Clear();
    // Each texel of the 2 by 2 texture covers 16 by 16 window pixels. Pixel (4, 4) is in the
    // bottom-left red texel and (20, 20) is in the top-right white one.
    rig.DrawQuad(material.get(), 0, 0, 32, 32);
    EXPECT_EQ((Px{255, 0, 0, 255}), rig.Pixel(4, 4));
    EXPECT_EQ((Px{0, 255, 0, 255}), rig.Pixel(20, 4));
    EXPECT_EQ((Px{0, 0, 255, 255}), rig.Pixel(4, 20));
    EXPECT_EQ((Px{255, 255, 255, 255}), rig.Pixel(20, 20));

    // Vertex colour (0, 255, 255) times material colour (1, 0.5, 1): the
    // white texel becomes (0, 128, 255).
    material->SetColour(Colour<float>(1.0f, 0.5f, 1.0f, 1.0f));
    const Colour<unsigned char> cyan(0, 255, 255, 255);
    // Every vertex uses uv (1, 1), so the whole quad takes the white texel. Only the vertex colour
    // and the material colour shape the result.
    const ZRenderer::VertexPosUvsCol quad[4] = {{b2Vec2(32, 32), b2Vec2(1, 1), cyan},
                                                 {b2Vec2(64, 32), b2Vec2(1, 1), cyan},
                                                 {b2Vec2(32, 64), b2Vec2(1, 1), cyan},
                                                 {b2Vec2(64, 64), b2Vec2(1, 1), cyan}};
    rig.Draw(material.get(), ZRenderer::PrimitiveType::Quads, quad, 4);
    // Near allows for rounding, because 255 times 0.5 can come out as 127 or 128.
    EXPECT_TRUE(Near(Px{0, 128, 255}, rig.Pixel(48, 48)));
}

TEST(StandardMaterialDraw, BlendingAndPremultipliedTextures)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    struct Case
    {
        const char* what;
        uint32_t premultipliedFlag;
        bool autoPremultiply;
        std::vector<int> texel;
        Px expected; // over opaque white
    };
    const Case cases[] = {
        // Straight alpha: red at half alpha over white.
        {"straight texel, SrcAlpha", 0, true, {255, 0, 0, 128}, {255, 127, 127}},
        // Premultiplied texel (128, 0, 0, 128) is blended with One: the same
        // colour results.
        {"premultiplied texel, source factor becomes One", 1, true, {128, 0, 0, 128}, {255, 127, 127}},
        // Without the switch the premultiplied texel is multiplied by alpha again.
        {"premultiplied texel, switch off", 1, false, {128, 0, 0, 128}, {191, 127, 127}},
    };
    // Case 3 worked through: 128 times alpha 128/255 gives about 64, plus white times (1 -
    // 128/255) gives about 127, so red is about 191 instead of 255.
    for (const Case& c : cases)
    {
        TextureTest::Header header = TextureTest::RawHeader(GL::RGBA, 1, 1);
        // A header flag of 1 marks the texel as premultiplied. The material reacts to it only when
        // auto-premultiply is on.
        header.headerFlag = c.premultipliedFlag;
        auto texture = Texture(rig, TextureTest::FileBytes(header, {TextureTest::Repeat(1, {c.texel[0], c.texel[1],
                                                                                             c.texel[2], c.texel[3]})}));
        auto material = Material(rig);
        material->SetTexture(texture.get());
        material->SetAutoPremultipliedAlpha(c.autoPremultiply);
        // The background is opaque white, which every expected value assumes.
        rig.Clear(1, 1, 1, 1);
        rig.DrawQuad(material.get(), 0, 0, 8, 8);
        EXPECT_TRUE(Near(c.expected, rig.Pixel(4, 4))) << c.what;
    }
}

TEST(StandardMaterialDraw, ClipPlaneKeepsOnlyTheFrontSide)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // Both the plain and the batchable script have to honour the plane.
    for (bool plain : {true, false})
    {
        auto material = Material(rig, plain);
        material->DisableBlending();
        rig.Clear();
        // Keeps x >= 20, given in model space with a model translation of
        // 4: the plane moves with the model (eye-space x >= 24).
        rig.Renderer().GetModelStack().Push();
        rig.Renderer().GetModelStack().Translate(4.0f, 0.0f, 0.0f);
        // The plane (1, 0, 0, -20) keeps x - 20 >= 0. It is set while the translation of 4 is
        // pushed and the quad is drawn after the pop, so pixel 23 is cut and pixel 24 is drawn.
        // This shows the plane kept the model transform it was set under.
        rig.Renderer().SetClipRect(0, 1.0f, 0.0f, 0.0f, -20.0f);
        rig.Renderer().GetModelStack().Pop();
        rig.DrawQuad(material.get(), 0, 0, 64, 8);
        EXPECT_EQ(0, rig.Pixel(23, 4)[0]) << "plain " << plain;
        EXPECT_EQ(255, rig.Pixel(24, 4)[0]) << "plain " << plain;

        // With the plane disabled the full quad draws again, down to pixel 0.
        rig.Renderer().DisableClip(0);
        rig.DrawQuad(material.get(), 0, 0, 64, 8);
        EXPECT_EQ(255, rig.Pixel(0, 4)[0]) << "plain " << plain;
    }
}

TEST(StandardMaterialDraw, BatchableVariantPlacesClipSpaceVerticesDrawnWithIdentityMatrices)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto material = Material(rig, false);
    material->DisableBlending();
    material->SetColour(Colour<float>(0.0f, 1.0f, 0.0f, 1.0f));
    rig.Clear();
    // What a merged batch looks like: vertices already in clip space, all
    // three stacks at the identity; here the right half of the window.
    auto& r = rig.Renderer();
    // All three stacks are pushed and set to identity, so the vertices reach the rasteriser
    // unchanged.
    for (ZUtil::IMatrixStack* stack : {&r.GetModelStack(), &r.GetViewStack(), &r.GetProjectionStack()})
    {
        stack->Push();
        stack->LoadIdentity();
    }
    // In clip space x runs 0 to 1 and y runs -1 to 1. On the 64-pixel window that is columns 32 to
    // 63 over the full height.
    const ZRenderer::VertexPos3UvsCol quad[4] = {
        {b2Vec3(0, -1, 0.5f), b2Vec2(0, 0), Colour<unsigned char>(255, 255, 255, 255)},
        {b2Vec3(1, -1, 0.5f), b2Vec2(0, 0), Colour<unsigned char>(255, 255, 255, 255)},
        {b2Vec3(0, 1, 0.5f), b2Vec2(0, 0), Colour<unsigned char>(255, 255, 255, 255)},
        {b2Vec3(1, 1, 0.5f), b2Vec2(0, 0), Colour<unsigned char>(255, 255, 255, 255)}};
    rig.Draw(material.get(), ZRenderer::PrimitiveType::Quads, quad, 4);
    // Popping the stacks brings back the window's projection and the matrices that were there
    // before.
    for (ZUtil::IMatrixStack* stack : {&r.GetModelStack(), &r.GetViewStack(), &r.GetProjectionStack()})
        stack->Pop();
    // Column 31 is just outside the right half and column 32 is its first pixel.
    EXPECT_EQ(0, rig.Pixel(31, 32)[1]);
    EXPECT_EQ((Px{0, 255, 0, 255}), rig.Pixel(32, 32));
    EXPECT_EQ((Px{0, 255, 0, 255}), rig.Pixel(63, 63));
}
