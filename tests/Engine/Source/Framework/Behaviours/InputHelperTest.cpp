// The "InputHelper" layout behaviour in a running level: its actions over
// the project's inputs and dictionary, and the focus highlight's corners.
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Behaviours/InputVector.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Fenmoor::DataBuilder;

namespace
{
    class InputHelperTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            if (!FenmoorTest::GLTestContext::DisplayAvailable())
                GTEST_SKIP() << "no X display";
            ProjectRecord project;
            project.id = 1;
            project.properties = {{"startLevel", "500"}};
            ObjectRecord corner;
            corner.id = 300;
            corner.properties = {{"name", "Corner"}};
            project.classes = {corner};
            LevelEntryRecord entry;
            entry.id = 500;
            entry.levelFile = "menu.plevel";
            project.levels = {entry};
            m_Rig = std::make_unique<FenmoorTest::ProjectApp>(project);

            FenmoorTest::LevelSketch level;
            level.AddLayout(10, {{"name", "Menu"}, {"mainCamera", "50"}});
            BehaviourRecord helper;
            helper.id = 20;
            helper.name = "InputHelper";
            helper.properties = {{"cornerClass", "300"}};
            level.layouts[0].behaviours = {helper};
            level.layouts[0].levelFile = "menu.plevel";
            level.AddLayer(100, 10, {{"name", "Buttons"}});
            level.AddInstance(1, 100, {{"name", "Play"}, {"x", "100"}, {"y", "50"}});
            // The main camera looks at "Play"; the second layer sees the
            // world through a camera of its own at zoom 2, shifted by its
            // offset.
            level.AddInstance(50, 100, {{"x", "100"}, {"y", "50"}}, 4);
            level.AddInstance(51, 100, {{"zoom", "2"}}, 4);
            level.AddLayer(101, 10, {{"name", "Zoomed"}, {"camera", "51"}, {"offsetX", "8"}});
            level.AddInstance(2, 101, {{"name", "Options"}, {"x", "10"}, {"y", "5"}, {"width", "8"}, {"height", "4"}});
            m_Rig->WriteLevel("menu.plevel", level.ToLevelFile());
            m_Rig->Start();
            m_Project = App::GetRunningProject();
            ASSERT_NE(m_Project, nullptr);
            ASSERT_NE(m_Project->GetCurrentLevel(), nullptr);
            m_Rig->Frame();
        }

        App::InputHelper* Helper() const { return m_Project->GetCurrentLevel()->GetComponent<App::InputHelper>(); }

        // The four corners shown around the rectangle, each within the
        // pulse's 0.75 units.
        static void ExpectCornersAround(const App::InputHelper* helper, float left, float bottom, float right,
                                        float top)
        {
            const b2Vec2 expected[App::InputHelper::CornerCount] = {
                {right, top}, {left, top}, {right, bottom}, {left, bottom}};
            for (int i = 0; i < App::InputHelper::CornerCount; ++i)
            {
                const App::InstanceEntity* corner = helper->GetCorner(i);
                ASSERT_NE(corner, nullptr) << i;
                EXPECT_TRUE(corner->IsEffectivelyVisible()) << i;
                EXPECT_NEAR(corner->GetPosition().x, expected[i].x, 0.76f) << i;
                EXPECT_NEAR(corner->GetPosition().y, expected[i].y, 0.76f) << i;
            }
        }

        std::unique_ptr<FenmoorTest::ProjectApp> m_Rig;
        App::ProjectRuntime* m_Project = nullptr;
    };
}

TEST_F(InputHelperTest, TheFocusShowsFourCornersAroundTheFocusedInstance)
{
    App::InputHelper* helper = Helper();
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->GetFocusLayer(), nullptr);
    EXPECT_EQ(helper->GetFocusLayer()->GetZ(), std::numeric_limits<int32_t>::max());
    for (int i = 0; i < App::InputHelper::CornerCount; ++i)
    {
        ASSERT_NE(helper->GetCorner(i), nullptr) << i;
        EXPECT_EQ(helper->GetCorner(i)->GetLayer(), helper->GetFocusLayer());
        EXPECT_FALSE(helper->GetCorner(i)->IsEffectivelyVisible()) << "no focus yet";
    }

    App::InstanceEntity* play = m_Project->GetCurrentLevel()->FindEntity<App::InstanceEntity>(App::EntityId(1, 0));
    ASSERT_NE(play, nullptr);
    m_Rig->App().SetKeyboardActive(true);
    helper->SetFocus(play);
    EXPECT_EQ(helper->GetFocus(), play);
    EXPECT_EQ(helper->GetActiveFocus(), nullptr) << "hidden until the next update";
    for (int i = 0; i < 10; ++i)
        m_Rig->Frame();
    EXPECT_EQ(helper->GetActiveFocus(), play);
    // The corners sit on the focus layer, whose camera (at the origin of a
    // 64 x 64 screen) sees the screen's centre at (0, 0): the 32 x 32 box of
    // "Play", at the centre of the main camera's view, spans -16 to 16 there.
    ExpectCornersAround(helper, -16.0f, -16.0f, 16.0f, 16.0f);

    // Pointer navigation hides the highlight; the focus stays.
    m_Rig->App().SetKeyboardActive(false);
    m_Rig->Frame();
    EXPECT_EQ(helper->GetActiveFocus(), nullptr);
    EXPECT_EQ(helper->GetFocus(), play);
    EXPECT_FALSE(helper->GetCorner(0)->IsEffectivelyVisible());
    helper->ClearFocusInLayer(play->GetLayer());
    EXPECT_EQ(helper->GetFocus(), nullptr);
}

// The highlight of an instance on a layer of another camera and offset is
// where that instance shows on the screen.
TEST_F(InputHelperTest, TheHighlightSurroundsAnInstanceOfAnotherCameraWhereItShows)
{
    App::InputHelper* helper = Helper();
    ASSERT_NE(helper, nullptr);
    App::InstanceEntity* options = m_Project->GetCurrentLevel()->FindEntity<App::InstanceEntity>(App::EntityId(2, 0));
    ASSERT_NE(options, nullptr);
    m_Rig->App().SetKeyboardActive(true);
    helper->SetFocus(options);
    for (int i = 0; i < 10; ++i)
        m_Rig->Frame();
    // Camera 51 at zoom 2 sees 32 x 32 units; the layer's offset of 8 shrinks
    // to 4 with the zoom, so the view's centre is (-4, 0). The box from
    // (6, 3) to (14, 7) shows at pixels 52 to 68 by 38 to 46, which the
    // focus layer sees at 20 to 36 by 6 to 14.
    ExpectCornersAround(helper, 20.0f, 6.0f, 36.0f, 14.0f);
}

TEST_F(InputHelperTest, ABindingChangedInOneLevelHoldsInTheNext)
{
    App::InputHelper* helper = Helper();
    ASSERT_NE(helper, nullptr);
    helper->GetAccept()->SetBinding(0, App::MakeKeyInput(m_Project->GetKeyboardInput(), 'f'));
    const std::string name = helper->GetAccept()->GetBindingName(0);

    // Restarting the level builds a new helper, which loads the bindings anew.
    m_Project->LoadLevelOfLayout(m_Project->GetCurrentLevel()->GetMainLayout(), true, 0.0f, 0.0f,
                                 App::ProjectRuntime::Colour(0, 0, 0, 1));
    m_Rig->Frame();
    App::InputHelper* next = Helper();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetAccept()->GetBindingName(0), name);
    EXPECT_NE(name, "E");
}
