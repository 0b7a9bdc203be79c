// "UiPageIndicator" in the running game: a dot shows "on" as soon as the
// target page is its page, before the view arrives, and "off" otherwise.
#include "ButtonRig.h"
#include "GameplayScene.h"

#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Pages/UiMultiPageController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;

namespace
{
    constexpr uint64_t DotOne = 1000;   // "page" 1
    constexpr uint64_t DotNone = 1100;  // the default page, 999

    std::string Shown(const App::InstanceEntity* dot)
    {
        const App::AnimationInstance* animation = dot->GetSpriteComponent()->GetAnimationInstance();
        return animation ? animation->GetAnimationName() : "<none>";
    }

    // Pages 0 to 3 with the two dots; false without a display.
    bool StartDots(ButtonRig& rig)
    {
        ButtonMenu menu;
        menu.AddBehaviour(MenuSketch::Main, 30, "UiMultiPageController", {{"pageMin", "0"}, {"pageMax", "3"}});
        for (const auto& [id, page] : {std::pair<uint64_t, const char*>{DotOne, "1"}, {DotNone, nullptr}})
        {
            Fenmoor::DataBuilder::Properties properties;
            if (page)
                properties.push_back({"page", page});
            menu.AddButton(id, MenuSketch::MainLayer, 100.0f + static_cast<float>(id - DotOne), 50.0f, 10.0f, 10.0f,
                           {Behaviour(id + 1, "UiPageIndicator", properties)});
            menu.sketch.instances.back().object.animationSet = "Dots";
        }
        rig.beforeStart = [](const std::filesystem::path& media) {
            FenmoorTest::WriteSolidAnimationSet(media / "Anims" / "Dots", 255, 255, 255, {"idle", "on", "off"});
        };
        return rig.Start({FenmoorTest::RigLevel{500, "menu.plevel", menu.sketch}}, {}, 2);
    }
}

TEST(UiPageIndicatorTest, OnFollowsTheTargetPageAtOnce)
{
    FENMOOR_REQUIRE_DISPLAY();
    ButtonRig rig;
    if (!StartDots(rig))
        GTEST_SKIP() << "no X display";
    auto* controller = rig.Layout(MenuSketch::Main)->FindComponent<App::UiMultiPageController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Shown(rig.Object(DotOne)), "off");
    EXPECT_EQ(Shown(rig.Object(DotNone)), "off");

    controller->SetTargetPage(1.0f);
    rig.Frames(1);
    EXPECT_LT(controller->GetCurrentPage(), 1.0f) << "the view is still on its way";
    EXPECT_EQ(Shown(rig.Object(DotOne)), "on");
    EXPECT_EQ(Shown(rig.Object(DotNone)), "off");

    controller->SetTargetPage(1.4f);
    rig.Frames(1);
    EXPECT_EQ(Shown(rig.Object(DotOne)), "on") << "1.4 rounds to 1";
    controller->SetTargetPage(1.5f);
    rig.Frames(1);
    EXPECT_EQ(Shown(rig.Object(DotOne)), "off") << "1.5 rounds away from zero, to 2";
}

// A target page far beyond any menu (set by code, not limited by the range)
// or not a number at all is held within the page limit before it becomes a
// whole page: no dot lights for it.
TEST(UiPageIndicatorTest, PagesBeyondAnyMenuLightNoDot)
{
    FENMOOR_REQUIRE_DISPLAY();
    ButtonRig rig;
    if (!StartDots(rig))
        GTEST_SKIP() << "no X display";
    auto* controller = rig.Layout(MenuSketch::Main)->FindComponent<App::UiMultiPageController>();
    ASSERT_NE(controller, nullptr);
    const float pages[] = {3e38f, -3e38f, 3e9f, -3e9f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (const float page : pages)
    {
        SCOPED_TRACE(page);
        controller->SetPageImmediate(1.0f);
        rig.Frames(1);
        ASSERT_EQ(Shown(rig.Object(DotOne)), "on");
        controller->SetPageImmediate(page);
        rig.Frames(1);
        EXPECT_EQ(Shown(rig.Object(DotOne)), "off");
        EXPECT_EQ(Shown(rig.Object(DotNone)), "off");
    }
}
