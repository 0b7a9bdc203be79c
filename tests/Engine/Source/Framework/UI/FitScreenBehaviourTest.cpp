// "FitScreenBehaviour" in the running game: its object covers what the
// layer's camera shows, every frame, also while paused.
#include "ButtonRig.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"

#include <gtest/gtest.h>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Two object ids, each spaced from its behaviour id by 1.
    constexpr uint64_t Backdrop = 1000;
    constexpr uint64_t Strip = 1100;

    class FitScreenBehaviourTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // A 400 x 300 window seen at zoom 0.5 by a camera at the origin:
        // the view is (-400, -300) - (400, 300).
        void Start()
        {
            ButtonMenu menu;
            // The first instance's properties are replaced, putting it at the origin with zoom
            // 0.5.
            menu.sketch.instances.front().object.properties = {{"x", "0"}, {"y", "0"}, {"zoom", "0.5"}};
            // Type 0 has no sprite or text. The placement (10, 20) and size 30 x 40 are what the
            // behaviour overwrites.
            menu.AddButton(Backdrop, MenuSketch::MainLayer, 10.0f, 20.0f, 30.0f, 40.0f,
                           {Behaviour(Backdrop + 1, "FitScreenBehaviour")}, {{"paused", "1"}}, 0);
            menu.AddButton(Strip, MenuSketch::MainLayer, 10.0f, 20.0f, 30.0f, 40.0f,
                           {Behaviour(Strip + 1, "FitScreenBehaviour", {{"fitY", "0"}})}, {}, 0);
            // These sizes are set before StartButtons and override the rig's 400 x 400.
            m_Rig.windowWidth = 400;
            m_Rig.windowHeight = 300;
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
        }

        ButtonRig m_Rig;
    };
}

TEST_F(FitScreenBehaviourTest, TheObjectTakesTheViewsCentreAndHalfSizeAlsoWhilePaused)
{
    Start();
    const App::InstanceEntity* backdrop = m_Rig.Object(Backdrop);
    const b2AABB view = backdrop->GetLayer()->GetViewRect();
    // At zoom 0.5, a 400-pixel-wide window shows 800 units, from -400 to 400.
    ASSERT_EQ(view.lowerBound, b2Vec2(-400.0f, -300.0f));
    ASSERT_EQ(view.upperBound, b2Vec2(400.0f, 300.0f));
    EXPECT_TRUE(backdrop->IsPaused());
    EXPECT_EQ(backdrop->GetPosition(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(backdrop->GetHalfSize(), b2Vec2(400.0f, 300.0f));

    const App::InstanceEntity* strip = m_Rig.Object(Strip);
    EXPECT_EQ(strip->GetPosition(), b2Vec2(0.0f, 20.0f)) << "y keeps what the data gave";
    EXPECT_EQ(strip->GetHalfSize(), b2Vec2(400.0f, 20.0f));
}

TEST_F(FitScreenBehaviourTest, ACameraMovedInTheFrameIsFollowedInThatFrame)
{
    Start();
    App::InstanceEntity* camera = m_Rig.Object(MenuSketch::Camera);
    // The camera changes during the next frame's update. At zoom 1 the view is 400 x 300 around
    // (100, 50), hence half size 200 x 150.
    m_Rig.AtNextUpdate([camera] {
        camera->SetPosition(b2Vec2(100.0f, 50.0f));
        camera->GetCameraComponent()->SetZoom(1.0f);
    });
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Object(Backdrop)->GetPosition(), b2Vec2(100.0f, 50.0f));
    EXPECT_EQ(m_Rig.Object(Backdrop)->GetHalfSize(), b2Vec2(200.0f, 150.0f));
}

TEST_F(FitScreenBehaviourTest, OnALayerWithoutCameraTheObjectIsLeftAsItIs)
{
    Start();
    App::InstanceEntity* backdrop = m_Rig.Object(Backdrop);
    // With no camera, values set by hand survive two frames untouched.
    backdrop->GetLayer()->SetCamera(nullptr);
    backdrop->SetPosition(b2Vec2(5.0f, 6.0f));
    backdrop->SetHalfSize(b2Vec2(7.0f, 8.0f));
    m_Rig.Frames(2);
    EXPECT_EQ(backdrop->GetPosition(), b2Vec2(5.0f, 6.0f));
    EXPECT_EQ(backdrop->GetHalfSize(), b2Vec2(7.0f, 8.0f));
}
