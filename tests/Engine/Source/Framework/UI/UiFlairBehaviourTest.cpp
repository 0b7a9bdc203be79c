// "UiFlairBehaviour" under the real renderer: beams from the centre of the
// object's box, one shared star per look, additive or alpha blending, and
// the object turning at 0.4 radians per second.
#include "ButtonRig.h"
#include "LogCapture.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Effects/UiFlairBehaviour.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
using Rgba = ZUtil::Colour<unsigned char>;

namespace
{
    // Each button's behaviour record takes the button's id plus one, so these ids sit 100 apart
    // and no two records share an id.
    constexpr uint64_t White = 1000;    // four white beams at (100, 100), alpha blended
    constexpr uint64_t Additive = 1100; // four grey beams at (300, 300), twice over
    constexpr uint64_t Twin = 1200;     // White's look again
    constexpr uint64_t Broken = 1300;   // a negative beam count
    constexpr uint64_t AdditiveAgain = 1400;
    constexpr uint64_t Visitor = 1500;  // four white beams, out of view at (600, 200)

    // Only red, green and blue go into the text; alpha is left out of failure messages.
    std::string Text(const Rgba& c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    // True when each of the three channels lies within the tolerance of v. With the default of 4,
    // (252, 255, 251) is near 255 but (250, 255, 255) is not. The channels are promoted to int
    // before subtracting, so a difference can go negative before std::abs.
    bool Near(const Rgba& c, int v, int tolerance = 4)
    {
        return std::abs(c.r - v) <= tolerance && std::abs(c.g - v) <= tolerance && std::abs(c.b - v) <= tolerance;
    }

    class UiFlairBehaviourTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            ButtonMenu menu;
            // The position is the box's centre: the lit pixels at x 40 and x 160 sit 60 either
            // side of 100, inside the 80 half-width of a 160 box.
            menu.AddButton(White, MenuSketch::MainLayer, 100.0f, 100.0f, 160.0f, 160.0f,
                           {Behaviour(White + 1, "UiFlairBehaviour", {{"beamCount", "4"}})}, {{"z", "5"}}, 0);
            menu.AddButton(Additive, MenuSketch::MainLayer, 300.0f, 300.0f, 160.0f, 160.0f,
                           {Behaviour(Additive + 1, "UiFlairBehaviour",
                                      {{"beamCount", "4"},
                                       {"additive", "1"},
                                       {"startColour", "rgba(128,128,128,1)"},
                                       {"endColour", "rgba(128,128,128,1)"}})},
                           {{"z", "5"}}, 0);
            // Same place and look as Additive but at z 6, so it draws second over it. Two mid
            // greys added give 128 + 128 = 256, held at 255, which the first test reads as white.
            menu.AddButton(AdditiveAgain, MenuSketch::MainLayer, 300.0f, 300.0f, 160.0f, 160.0f,
                           {Behaviour(AdditiveAgain + 1, "UiFlairBehaviour",
                                      {{"beamCount", "4"},
                                       {"additive", "1"},
                                       {"startColour", "rgba(128,128,128,1)"},
                                       {"endColour", "rgba(128,128,128,1)"}})},
                           {{"z", "6"}}, 0);
            // Same properties as White in a 60 by 60 box. The sharing test expects the same vertex
            // buffer as White, so the box size plays no part in what counts as one look.
            menu.AddButton(Twin, MenuSketch::MainLayer, 300.0f, 100.0f, 60.0f, 60.0f,
                           {Behaviour(Twin + 1, "UiFlairBehaviour", {{"beamCount", "4"}})}, {{"z", "5"}}, 0);
            // A beam count of -3 is expected to end as 0 beams with no vertex buffer and a single
            // warning that quotes "beamCount -3".
            menu.AddButton(Broken, MenuSketch::MainLayer, 100.0f, 300.0f, 60.0f, 60.0f,
                           {Behaviour(Broken + 1, "UiFlairBehaviour", {{"beamCount", "-3"}})}, {{"z", "5"}}, 0);
            menu.AddButton(Visitor, MenuSketch::MainLayer, 600.0f, 200.0f, 80.0f, 80.0f,
                           {Behaviour(Visitor + 1, "UiFlairBehaviour", {{"beamCount", "4"}})}, {{"z", "5"}}, 0);
            // GTEST_SKIP in SetUp marks the test skipped and the test body does not run.
            if (!m_Rig.StartButtons(menu, 1))
                GTEST_SKIP() << "no X display";
        }

        // Object(id) is dereferenced unchecked, so id must be one of the buttons added in SetUp.
        App::UiFlairBehaviour* Flair(uint64_t id) { return m_Rig.Object(id)->FindComponent<App::UiFlairBehaviour>(); }

        // m_Log exists before SetUp runs, so it also holds what is logged while the rig starts,
        // including the warning the sharing test counts.
        FenmoorTest::LogCapture m_Log;
        ButtonRig m_Rig;
    };
}

TEST_F(UiFlairBehaviourTest, BeamsLightTheAxesAndLeaveTheDiagonalsDark)
{
    // Keep the star still where its beams lie on the axes.
    m_Rig.Object(White)->SetAngle(0.0f);
    // Both additive stars are set to the same angle so their beams cover the same pixels and add.
    m_Rig.Object(Additive)->SetAngle(0.0f);
    m_Rig.Object(AdditiveAgain)->SetAngle(0.0f);
    m_Rig.Draw();
    // (30, 30) lies outside every box, so it shows the cleared background.
    EXPECT_TRUE(Near(m_Rig.Pixel(30, 30), 0)) << "background " << Text(m_Rig.Pixel(30, 30));
    for (const auto& lit : {std::pair<int, int>{160, 100}, {100, 160}, {40, 100}, {100, 40}})
        EXPECT_TRUE(Near(m_Rig.Pixel(lit.first, lit.second), 255))
            << lit.first << "," << lit.second << ": " << Text(m_Rig.Pixel(lit.first, lit.second));
    // On a four-beam star at angle 0, the diagonal through (140, 140) falls midway between two
    // beams.
    EXPECT_TRUE(Near(m_Rig.Pixel(140, 140), 0)) << "45 degrees: " << Text(m_Rig.Pixel(140, 140));
    EXPECT_TRUE(Near(m_Rig.Pixel(180, 100), 0)) << "beyond the box: " << Text(m_Rig.Pixel(180, 100));

    // Additive: two half-grey stars on the same spot add up to white
    // (alpha blending would leave half grey); between the beams, black.
    EXPECT_TRUE(Near(m_Rig.Pixel(360, 300), 255)) << Text(m_Rig.Pixel(360, 300));
    // The diagonal from the shared centre (300, 300), between beams, stays black even with both
    // stars added.
    EXPECT_TRUE(Near(m_Rig.Pixel(340, 340), 0)) << Text(m_Rig.Pixel(340, 340));
}

TEST_F(UiFlairBehaviourTest, TheStarIsDrawnWhereItsObjectHasMoved)
{
    // The layer draws only the stars whose place lies in view: one moved in
    // from outside must have brought its place along.
    App::InstanceEntity* visitor = m_Rig.Object(Visitor);
    // The lit points below are 35 from the new centre, inside the 40 half-width of its 80 by 80
    // box.
    visitor->SetPosition(200.0f, 200.0f);
    visitor->SetAngle(0.0f);
    m_Rig.Draw();
    for (const auto& lit : {std::pair<int, int>{235, 200}, {200, 235}, {165, 200}, {200, 165}})
        EXPECT_TRUE(Near(m_Rig.Pixel(lit.first, lit.second), 255))
            << lit.first << "," << lit.second << ": " << Text(m_Rig.Pixel(lit.first, lit.second));
}

TEST_F(UiFlairBehaviourTest, TheObjectTurnsAtPointFourRadiansPerSecond)
{
    m_Rig.Object(White)->SetAngle(0.0f);
    // Sixty frames of 1/60 s make one second, so the angle should reach 0.4 within 1e-4.
    m_Rig.Frames(60);
    EXPECT_NEAR(m_Rig.Object(White)->GetAngle(), 0.4f, 1e-4f);
    m_Rig.Object(White)->SetAngle(0.0f);
    m_Rig.Object(Broken)->SetAngle(0.0f);
    // With the layer paused, ten frames must leave the angle exactly at 0.
    m_Rig.Layer(MenuSketch::MainLayer)->SetPaused(true);
    m_Rig.Frames(10);
    EXPECT_EQ(m_Rig.Object(White)->GetAngle(), 0.0f) << "paused, it stops";
}

TEST_F(UiFlairBehaviourTest, EqualLooksShareOneStarAndABadCountHasNone)
{
    // An ASSERT here so that the next equality cannot pass with both buffers null.
    ASSERT_NE(Flair(White)->GetVertexBuffer(), nullptr);
    EXPECT_EQ(Flair(White)->GetVertexBuffer(), Flair(Twin)->GetVertexBuffer());
    // Additive differs from White in colour and in blending, so it gets a star of its own.
    EXPECT_NE(Flair(White)->GetVertexBuffer(), Flair(Additive)->GetVertexBuffer());

    EXPECT_EQ(Flair(Broken)->GetVertexBuffer(), nullptr);
    EXPECT_EQ(Flair(Broken)->GetBeamCount(), 0);
    // Counts lines of level 2 that mention the bad count; exactly one is expected although the
    // value was read only once, at start.
    int warnings = 0;
    for (const auto& entry : m_Log.entries)
        if (entry.level == 2 && entry.message.find("beamCount -3") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    // Even with no beams and no buffer, the object keeps turning.
    const float before = m_Rig.Object(Broken)->GetAngle();
    m_Rig.Frames(6);
    EXPECT_GT(m_Rig.Object(Broken)->GetAngle(), before) << "it still turns";
}
