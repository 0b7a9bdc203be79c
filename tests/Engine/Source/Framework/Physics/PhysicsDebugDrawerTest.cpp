// The world's debug drawing on a real window: a static box's outline and
// fill where the box is, its centre of mass axes, nothing elsewhere.
#include "LevelRenderRig.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "ZRenderer/IRenderer.h"

#include <gtest/gtest.h>

namespace
{
    using FenmoorTest::Rgba;

    class PhysicsDebugDrawerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            m_Rig.Start();
        }

        // One frame of the world's debug drawing alone over black; the window
        // shows world units as pixels, y up.
        void DrawDebug(App::LevelRuntime& level)
        {
            ZEngine::Application& app = m_Rig.App();
            const b2Vec2 size = app.GetScreenSize();
            app.BeginRender(nullptr, size.x, size.y);
            m_Rig.Renderer().Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
            level.GetPhysicsWorld()->DrawDebugData(&m_Rig.Renderer());
            app.EndRender(nullptr);
        }

        FenmoorTest::RegistryReset m_Registry;
        FenmoorTest::LevelRenderRig m_Rig;
    };
}

TEST_F(PhysicsDebugDrawerTest, AStaticBoxIsOutlinedAndFilledInPlace)
{
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(10, {{"width", "64"}, {"height", "64"}});
    sketch.AddLayer(100, 10);
    // A box of 32 x 32 world units at (32, 32): its shape spans 16.32 to
    // 47.68 after the micro adjustment.
    sketch.AddInstance(1, 100, {{"x", "32"}, {"y", "32"}, {"width", "32"}, {"height", "32"}, {"physics", "Box"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    DrawDebug(level);

    // Box2D draws static shapes in (0.5, 0.9, 0.5).
    for (const auto& edge : {std::pair<int, int>{16, 40}, {47, 40}, {24, 16}, {24, 47}})
    {
        SCOPED_TRACE(std::to_string(edge.first) + ", " + std::to_string(edge.second));
        const Rgba outline = m_Rig.Pixel(edge.first, edge.second);
        EXPECT_NEAR(outline.r, 128, 3);
        EXPECT_NEAR(outline.g, 230, 3);
        EXPECT_NEAR(outline.b, 128, 3);
    }
    // The fill is translucent: darker than the outline over black, not black.
    const Rgba fill = m_Rig.Pixel(24, 40);
    EXPECT_GT(fill.g, 100);
    EXPECT_LT(fill.g, 225);
    EXPECT_LT(fill.r, fill.g);
    // The centre of mass: a red x axis one physics unit (16 pixels) long.
    const Rgba axis = m_Rig.Pixel(40, 32);
    EXPECT_GT(axis.r, 200);
    EXPECT_LT(axis.g, 100);
    // Outside the box nothing is drawn.
    for (const auto& outside : {std::pair<int, int>{8, 40}, {56, 40}, {24, 8}, {24, 56}})
        EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(outside.first, outside.second)), FenmoorTest::ToText(Rgba(0, 0, 0, 255)));

    // A second frame draws the same (the drawer is kept by the world).
    DrawDebug(level);
    EXPECT_NEAR(m_Rig.Pixel(16, 40).g, 230, 3);
}
