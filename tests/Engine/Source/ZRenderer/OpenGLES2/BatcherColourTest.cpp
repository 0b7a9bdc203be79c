// Merged calls keep their vertex colours as bytes and share their material
// colour through the batch: calls of different material colours are never
// merged with each other, and what is drawn is the same, byte for byte, as
// the calls drawn one by one.
#include "BatcherTestRig.h"

#include "ZRenderer/OpenGLES2/DynamicBatcher.h"

using namespace ZRenderer;
using BatcherTest::Mesh;
using BatcherTest::Rgba;
using BatcherTest::Rig;
using BatcherTest::Sprite;

namespace
{
    // Six overlapping, half-transparent quads: a white pair, then a pair of
    // another material colour on the same texture, then a pair of that
    // colour on a premultiplied texture; vertex colours vary per vertex.
    // Drawn with batching on or off.
    std::vector<uint8_t> Draw(Rig& rig, bool batching, std::vector<int>& draws)
    {
        rig.GetRenderer()->SetBatching(batching);
        rig.Clear(0.1f, 0.2f, 0.3f, 1.0f);
        const ITexture2D* textures[] = {
            rig.Texture(2, 2, [](uint32_t x, uint32_t y) { return Rgba(uint8_t(200 + x), uint8_t(90 * y), 37, 201); }),
            rig.PremultipliedTexture(1, 1, {100, 50, 0, 128})};
        const ZUtil::Colour<float> white(1, 1, 1, 1), tint(0.3f, 0.7f, 0.9f, 0.6f);
        const ZUtil::Colour<float> colours[] = {white, white, tint, tint, tint, tint};
        std::vector<std::unique_ptr<IStandardMaterial>> materials;
        std::vector<std::unique_ptr<Mesh>> meshes;
        FenmoorTest::GLCallCounter counter;
        for (int i = 0; i < 6; ++i)
        {
            materials.push_back(rig.Material(true));
            materials.back()->SetTexture(textures[i / 4]);
            materials.back()->SetColour(colours[i]);
            std::vector<VertexPosUvsCol> quad = Sprite(float(4 + 5 * i), 3, float(30 + 5 * i), 29);
            for (size_t k = 0; k < quad.size(); ++k)
                quad[k].colour = Rgba(uint8_t(255 - 60 * k), uint8_t(17 * i), uint8_t(128 + k), uint8_t(90 + 50 * k));
            meshes.push_back(std::make_unique<Mesh>(rig, PrimitiveType::Quads, quad, materials.back().get()));
            rig.GetRenderer()->Submit(meshes.back()->Call());
        }
        rig.GetRenderer()->EndFrame(0);
        rig.GetRenderer()->SetBatching(false);
        draws.clear();
        for (const auto& draw : counter.Draws())
            draws.push_back(draw.count);
        return rig.Window();
    }
}

TEST(BatcherColour, CallsOfDifferentMaterialColoursAreMergedApartAndDrawTheSame)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig(64, 32);
    std::vector<int> batchedDraws, directDraws;
    const std::vector<uint8_t> batched = Draw(rig, true, batchedDraws);
    const std::vector<uint8_t> direct = Draw(rig, false, directDraws);
    EXPECT_EQ((std::vector<int>{12, 12, 12}), batchedDraws);
    EXPECT_EQ((std::vector<int>(6, 6)), directDraws);
    ASSERT_EQ(direct.size(), batched.size());
    size_t differing = 0;
    for (size_t i = 0; i < direct.size(); ++i)
        differing += direct[i] != batched[i] ? 1 : 0;
    EXPECT_EQ(0u, differing);
}
