// The level backdrop drawn by a real application: tile sets drawn through
// their layer's (merged) tree, blending that follows the layer's alpha, and
// offsets that move both the quads and their culling box, also when a saved
// state puts them back.
#include "LevelRenderRig.h"
#include "Framework/Level/LevelStaticGeometry.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/RenderNode.h"

#include <gtest/gtest.h>

namespace DB = Fenmoor::DataBuilder;
using FenmoorTest::LevelSketch;
using FenmoorTest::Rgba;

namespace
{
    void AddQuad(DB::StaticGeometryRecord& geometry, float x0, float y0, float x1, float y1, Rgba colour)
    {
        // The corners go in the order (x0,y0), (x1,y0), (x0,y1), (x1,y1), four vertices per quad,
        // so the quad numbers the tile sets use (firstQuad 0, 1, 2) count calls to AddQuad in
        // order.
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        for (const auto& corner : corners)
        {
            DB::StaticVertex vertex;
            vertex.x = corner[0];
            vertex.y = corner[1];
            // u and v come from comparing each corner with x0 and y0: 0 on that edge, 1 on the
            // other. If x0 equals x1, every corner gets u 0.
            vertex.u = corner[0] == x0 ? 0.0f : 1.0f;
            vertex.v = corner[1] == y0 ? 0.0f : 1.0f;
            vertex.colour[0] = colour.r;
            vertex.colour[1] = colour.g;
            vertex.colour[2] = colour.b;
            vertex.colour[3] = colour.a;
            geometry.vertices.push_back(vertex);
        }
    }

    // A 64 x 64 screen level whose backdrop has a red quad on the left half
    // (layer 100), a green one on the right half (layer 101, merged into
    // 100) and a blue one on a layer the level does not have.
    LevelSketch BackdropLevel()
    {
        LevelSketch sketch;
        // Layers 100 and 101 both belong to layout 10, and the tests find layer 100 by the name
        // "10/100".
        sketch.AddLayout(10, {{"width", "64"}, {"height", "64"}, {"mainCamera", "50"}});
        sketch.AddLayer(100, 10);
        sketch.AddLayer(101, 10, {{"mergeInto", "100"}});
        // The camera sits at (32, 32) on layer 100, the middle of the 64 x 64 layout.
        FenmoorTest::AddCamera(sketch, 50, 100, 32, 32);
        DB::StaticGeometryRecord& geometry = sketch.staticGeometry;
        // A single white 2 x 2 texture, so the colour of a drawn pixel comes from its vertices.
        geometry.group = DB::InlineGroup({DB::SolidTexture(2, 2, 255, 255, 255, 255)});
        AddQuad(geometry, 0, 0, 32, 64, Rgba(255, 0, 0, 255));
        AddQuad(geometry, 32, 0, 64, 64, Rgba(0, 255, 0, 255));
        // The blue quad covers the whole level, so if its tile set were ever drawn it would show
        // at the pixels the first test checks.
        AddQuad(geometry, 0, 0, 64, 64, Rgba(0, 0, 255, 255));
        // Layer 999 is never added to the sketch.
        const uint64_t layers[] = {100, 101, 999};
        for (uint32_t i = 0; i < 3; ++i)
        {
            DB::TileSetRecord tiles;
            tiles.layerId = layers[i];
            tiles.firstQuad = i;
            tiles.quadCount = 1;
            // Bounds read as lower x, lower y, upper x, upper y. For i = 0 this is {0, 0, 32, 64},
            // for i = 1 {32, 0, 64, 64} and for i = 2 {0, 0, 64, 64}, each matching its quad.
            tiles.bounds = {i == 1 ? 32.0f : 0.0f, 0.0f, i == 0 ? 32.0f : 64.0f, 64.0f};
            geometry.tileSets.push_back(tiles);
        }
        return sketch;
    }

    class StaticGeometryDrawTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            m_Rig.Start();
        }

        // Declared before m_Rig, so the registry reset is constructed first and destroyed last.
        FenmoorTest::RegistryReset m_Registry;
        FenmoorTest::LevelRenderRig m_Rig;
    };
}

TEST_F(StaticGeometryDrawTest, TileSetsDrawOnTheirLayersAndOnlyThere)
{
    App::LevelRuntime& level = m_Rig.Load(BackdropLevel());
    const auto& tileSets = level.GetStaticGeometry()->GetTileSets();
    // The tile set on the missing layer is still kept, so the count is three.
    ASSERT_EQ(tileSets.size(), 3u);
    App::LevelLayerEntity* layer = level.FindLayerByName("10/100");
    ASSERT_NE(tileSets[0]->GetRenderNode(), nullptr);
    EXPECT_EQ(tileSets[0]->GetRenderNode()->GetTree(), layer->GetRenderNodeTree());
    // Layer 101 is merged into 100, so its tile set is attached to layer 100's tree rather than
    // one of its own.
    EXPECT_EQ(tileSets[1]->GetRenderNode()->GetTree(), layer->GetRenderNodeTree()) << "the merged layer's tree";
    EXPECT_EQ(tileSets[2]->GetRenderNode(), nullptr) << "no layer, never drawn";

    m_Rig.Draw(level);
    // (10, 30) lies in the red left half and (50, 30) in the green right half. Neither pixel is
    // blue, so tile set 2 was not drawn.
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(10, 30)), FenmoorTest::ToText(Rgba(255, 0, 0, 255)));
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(50, 30)), FenmoorTest::ToText(Rgba(0, 255, 0, 255)));
}

TEST_F(StaticGeometryDrawTest, BlendingFollowsTheLayersAlpha)
{
    App::LevelRuntime& level = m_Rig.Load(BackdropLevel());
    const App::LevelStaticGeometry::TileSet& red = *level.GetStaticGeometry()->GetTileSets()[0];
    App::LevelLayerEntity* layer = level.FindLayerByName("10/100");

    m_Rig.Draw(level);
    EXPECT_EQ(m_Rig.Pixel(10, 30).r, 255);
    // At alpha 1 the opaque material of the pair is the one used, and it has blending off.
    EXPECT_FALSE(red.GetOpaqueMaterial()->IsBlendingEnabled());

    // Lowering the layer's alpha switches to the blending pair on the next
    // frame: half the red over the cleared black.
    layer->SetAlpha(0.5f);
    m_Rig.Draw(level);
    // 0.5 × 255 is about 128 over the black clear colour, with 3 allowed for rounding.
    EXPECT_NEAR(m_Rig.Pixel(10, 30).r, 128, 3);
    EXPECT_TRUE(red.GetBlendingMaterial()->IsBlendingEnabled());
    EXPECT_FLOAT_EQ(red.GetBlendingMaterial()->GetColour().a, 0.5f);

    // Putting alpha back to 1 returns to the opaque material, so the red is full again.
    layer->SetAlpha(1.0f);
    m_Rig.Draw(level);
    EXPECT_EQ(m_Rig.Pixel(10, 30).r, 255);
}

TEST_F(StaticGeometryDrawTest, OffsetsMoveTheQuadsAndTheirCullingBoxAlsoWhenRestored)
{
    App::LevelRuntime& level = m_Rig.Load(BackdropLevel());
    App::LevelStaticGeometry& geometry = *level.GetStaticGeometry();
    App::LevelStaticGeometry::TileSet& red = *geometry.GetTileSets()[0];
    App::SaveStateManager* saves = level.GetSaveStateManager();
    ASSERT_NE(saves, nullptr);

    // "saved" is filled before the offset and "moved" after it, so loading one or the other
    // switches the offset between 0 and 16.
    App::SaveStateStore* saved = level.CreateSaveStateStore(0);
    App::SaveStateStore* moved = level.CreateSaveStateStore(0);
    saves->Save(saved, 3);
    // Offsetting layer 100 by 16 in x moves red from 0..32 to 16..48, and its culling box with it.
    geometry.SetLayerOffset(level.FindLayerByName("10/100"), b2Vec2(16.0f, 0.0f));
    EXPECT_FLOAT_EQ(red.GetRenderNode()->GetBounds().lowerBound.x, 16.0f);
    m_Rig.Draw(level);
    // Pixel 8 is now left of red's 16..48, so only the black clear shows. Pixel 24 is still inside
    // red.
    EXPECT_EQ(m_Rig.Pixel(8, 30).r, 0) << "moved away";
    EXPECT_EQ(m_Rig.Pixel(24, 30).r, 255);

    saves->Save(moved, 3);
    // Loading the state saved before the offset restores both the tile set's offset and its node's
    // bounds to 0.
    saves->Load(saved);
    EXPECT_FLOAT_EQ(red.GetOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(red.GetRenderNode()->GetBounds().lowerBound.x, 0.0f);
    saves->Load(moved);
    // Loading "moved" brings the offset of 16 back: the upper bound is 32 + 16 = 48.
    EXPECT_FLOAT_EQ(red.GetRenderNode()->GetBounds().upperBound.x, 48.0f);
    m_Rig.Draw(level);
    EXPECT_EQ(m_Rig.Pixel(24, 30).r, 255);
}

TEST_F(StaticGeometryDrawTest, ABackdropWithoutTileSetsOrVerticesDrawsNothing)
{
    LevelSketch sketch = BackdropLevel();
    // With no vertices and no tile sets the level gets an empty tile set list.
    sketch.staticGeometry.vertices.clear();
    sketch.staticGeometry.tileSets.clear();
    App::LevelRuntime& level = m_Rig.Load(sketch);
    EXPECT_TRUE(level.GetStaticGeometry()->GetTileSets().empty());
    m_Rig.Draw(level);
    // Only the clear colour is left: opaque black.
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(10, 30)), FenmoorTest::ToText(Rgba(0, 0, 0, 255)));
}
