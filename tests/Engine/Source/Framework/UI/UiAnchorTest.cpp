// "UiAnchor" in the running game: an object keeps its edges' distances to
// a reference made of its layer's rectangle or other objects' edges, and
// shares the reference's size changes out by weights.
#include "ButtonRig.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "ZEngine/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // The anchored object's behaviour uses id + 1. The neighbour has no behaviours and only serves
    // as an edge reference.
    constexpr uint64_t Anchored = 1000;
    constexpr uint64_t Neighbour = 1100;

    // The expected moves are deltas of lowerBound.x, lowerBound.y, upperBound.x and upperBound.y,
    // in that order.
    struct AnchorCase
    {
        const char* what;
        DB::Properties anchor;
        // The change, made between frames.
        std::function<void(ButtonRig&)> change;
        // Expected moves of the left, bottom, right and top edges.
        float left, bottom, right, top;
    };

    // Anchors that take each edge from the same edge of the layer, so
    // "left margin" means the distance to the layer's left edge.
    DB::Properties Uncrossed(DB::Properties properties)
    {
        // The four anchor values are appended after the caller's properties.
        properties.insert(properties.end(), {{"parentLeftAnchor", "0"},
                                             {"parentRightAnchor", "1"},
                                             {"parentBottomAnchor", "0"},
                                             {"parentTopAnchor", "1"}});
        return properties;
    }

    // Only the upper bound moves, so the layer grows right by width and up by height while its
    // lower-left corner stays put.
    void GrowLayer(ButtonRig& rig, float width, float height)
    {
        App::LevelLayerEntity* layer = rig.Layer(MenuSketch::MainLayer);
        b2AABB rect = layer->GetScissorRect();
        rect.upperBound += b2Vec2(width, height);
        layer->SetScissorRect(rect);
    }
}

TEST(UiAnchorTest, EdgesFollowTheReferenceByTheirWeights)
{
    FENMOOR_REQUIRE_DISPLAY();
    // The first case shows how weights split growth. With default weights, 100 extra width is
    // shared evenly between the two margins, so both edges move 50 and the width is kept. With
    // stretchRight 0, all 100 goes to the left margin and both edges move 100. With only
    // stretchWidth set, the left edge stays and the right edge moves 100. The all-zero case
    // expects the layer's growth of 100 by 40 to land wholly on the right and top edges.
    const AnchorCase cases[] = {
        {"defaults, layer 100 wider: moves by half, keeps its size", {},
         [](ButtonRig& rig) { GrowLayer(rig, 100.0f, 0.0f); }, 50.0f, 0.0f, 50.0f, 0.0f},
        {"only the left margin stretches: follows the right edge", Uncrossed({{"stretchRight", "0"}}),
         [](ButtonRig& rig) { GrowLayer(rig, 100.0f, 0.0f); }, 100.0f, 0.0f, 100.0f, 0.0f},
        {"only the width stretches: both margins stay",
         Uncrossed({{"stretchLeft", "0"}, {"stretchRight", "0"}, {"stretchWidth", "1"}}),
         [](ButtonRig& rig) { GrowLayer(rig, 100.0f, 0.0f); }, 0.0f, 0.0f, 100.0f, 0.0f},
        {"defaults, layer 100 taller: moves up by half whatever the horizontal weights",
         {{"stretchLeft", "0"}, {"stretchRight", "0"}},
         [](ButtonRig& rig) { GrowLayer(rig, 0.0f, 100.0f); }, 0.0f, 50.0f, 0.0f, 50.0f},
        {"left neighbour moves right by 30: moves by 15, keeps its width", {{"parentLeft", std::to_string(Neighbour)}},
         [](ButtonRig& rig) { rig.Object(Neighbour)->SetX(rig.Object(Neighbour)->GetX() + 30.0f); }, 15.0f, 0.0f,
         15.0f, 0.0f},
        {"all weights zero: no division, the margins stay",
         Uncrossed({{"stretchLeft", "0"}, {"stretchRight", "0"}, {"stretchTop", "0"}, {"stretchBottom", "0"}}),
         [](ButtonRig& rig) { GrowLayer(rig, 100.0f, 40.0f); }, 0.0f, 0.0f, 100.0f, 40.0f},
        {"a reference naming no object falls back to the layer", {{"parentLeft", "987654"}},
         [](ButtonRig& rig) { GrowLayer(rig, 100.0f, 0.0f); }, 50.0f, 0.0f, 50.0f, 0.0f},
    };
    // Each case builds its own menu and rig, so no change carries over into the next case.
    for (const AnchorCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ButtonMenu menu;
        // The neighbour's centre is at x 60 with width 40, so it spans 40 to 80. The anchored
        // object spans 160 to 240 across and 140 to 160 up, matching the checks on before.
        menu.AddButton(Neighbour, MenuSketch::MainLayer, 60.0f, 200.0f, 40.0f, 40.0f, {}, {}, 0);
        menu.AddButton(Anchored, MenuSketch::MainLayer, 200.0f, 150.0f, 80.0f, 20.0f,
                       {Behaviour(Anchored + 1, "UiAnchor", c.anchor)}, {}, 0);
        ButtonRig rig;
        if (!rig.StartButtons(menu))
            GTEST_SKIP() << "no X display";
        // Read before any change, so every expected value is a move from the layout as loaded.
        const b2AABB before = rig.Object(Anchored)->GetBounds();
        EXPECT_NEAR(before.lowerBound.x, 160.0f, 1e-3f) << "placed where the data put it";
        EXPECT_NEAR(before.upperBound.y, 160.0f, 1e-3f);
        c.change(rig);
        rig.Frames(1);
        const b2AABB after = rig.Object(Anchored)->GetBounds();
        EXPECT_NEAR(after.lowerBound.x - before.lowerBound.x, c.left, 1e-3f);
        EXPECT_NEAR(after.lowerBound.y - before.lowerBound.y, c.bottom, 1e-3f);
        EXPECT_NEAR(after.upperBound.x - before.upperBound.x, c.right, 1e-3f);
        EXPECT_NEAR(after.upperBound.y - before.upperBound.y, c.top, 1e-3f);
        // After five more frames, the bounds are compared with those after the first frame rather
        // than with before.
        rig.Frames(5);
        const b2AABB later = rig.Object(Anchored)->GetBounds();
        EXPECT_NEAR(later.lowerBound.x, after.lowerBound.x, 1e-3f) << "computed from the start, nothing creeps";
        EXPECT_NEAR(later.upperBound.y, after.upperBound.y, 1e-3f);
    }
}

// The window widens from 400 to 500 pixels between two frames (the UI scale
// stays 1): the main layer's view grows by 50 units at each side. Anchors
// measuring against the view ("name" set) follow in the very next frame, all
// of them, including one that follows another anchored object placed in the
// same pass; the scissor rectangle is the layout's and stays.
TEST(UiAnchorTest, EveryAnchorFollowsAWindowSizeChangeInTheNextFrame)
{
    FENMOOR_REQUIRE_DISPLAY();
    struct Follower
    {
        const char* what;
        uint64_t id;
        DB::Properties anchor;
        float left, right;
    };
    // Followers are 10 ids apart, and each one's behaviour takes id + 1.
    constexpr uint64_t First = 2000;
    const DB::Properties view = {{"name", "1"}};
    // The view property is appended after the anchor properties.
    auto onView = [&view](DB::Properties properties) {
        properties.insert(properties.end(), view.begin(), view.end());
        return properties;
    };
    // The view gains 50 on each side. Following the right edge gives +50 on both edges, and
    // following the left edge gives -50 on both. Width-only stretching gives -50 and +50, so the
    // width grows by 100. First + 40 has its left edge on First's right edge, which moves 50, and
    // its right edge on the view's, which also moves 50. The scissor-based follower expects 0
    // because the resize leaves the scissor rectangle alone.
    const Follower followers[] = {
        {"follows the right edge", First, onView(Uncrossed({{"stretchRight", "0"}})), 50.0f, 50.0f},
        {"defaults: the change is even, stays centred", First + 10, view, 0.0f, 0.0f},
        {"follows the left edge", First + 20, onView(Uncrossed({{"stretchLeft", "0"}})), -50.0f, -50.0f},
        {"only its width stretches", First + 30,
         onView(Uncrossed({{"stretchLeft", "0"}, {"stretchRight", "0"}, {"stretchWidth", "1"}})), -50.0f, 50.0f},
        {"left edge on the first one's right edge, right edge on the view's", First + 40,
         onView({{"parentLeft", std::to_string(First)}, {"parentRightAnchor", "1"}}), 50.0f, 50.0f},
        {"on the scissor rectangle", First + 50, Uncrossed({{"stretchRight", "0"}}), 0.0f, 0.0f},
    };
    ButtonMenu menu;
    // Rows start at 40 and step by 50, so the six objects of height 20 do not overlap.
    float y = 40.0f;
    for (const Follower& f : followers)
    {
        menu.AddButton(f.id, MenuSketch::MainLayer, 200.0f, y, 60.0f, 20.0f,
                       {Behaviour(f.id + 1, "UiAnchor", f.anchor)}, {}, 0);
        y += 50.0f;
    }
    ButtonRig rig;
    if (!rig.StartButtons(menu))
        GTEST_SKIP() << "no X display";
    std::vector<b2AABB> before;
    for (const Follower& f : followers)
        before.push_back(rig.Object(f.id)->GetBounds());
    const b2AABB viewBefore = rig.Layer(MenuSketch::MainLayer)->GetViewRect();
    // The view changes at once on resize, but the anchors get only the single frame that follows
    // to catch up.
    rig.App().App().Resize(500.0f, 400.0f);
    const b2AABB viewAfter = rig.Layer(MenuSketch::MainLayer)->GetViewRect();
    ASSERT_NEAR(viewAfter.lowerBound.x - viewBefore.lowerBound.x, -50.0f, 1e-3f) << "the view widened";
    ASSERT_NEAR(viewAfter.upperBound.x - viewBefore.upperBound.x, 50.0f, 1e-3f);
    rig.Frames(1);
    for (std::size_t i = 0; i < std::size(followers); ++i)
    {
        SCOPED_TRACE(followers[i].what);
        const b2AABB after = rig.Object(followers[i].id)->GetBounds();
        EXPECT_NEAR(after.lowerBound.x - before[i].lowerBound.x, followers[i].left, 1e-3f);
        EXPECT_NEAR(after.upperBound.x - before[i].upperBound.x, followers[i].right, 1e-3f);
        // The resize only widens the window, so vertical edges must stay exactly where they were.
        EXPECT_NEAR(after.lowerBound.y, before[i].lowerBound.y, 1e-3f) << "the height did not change";
        EXPECT_NEAR(after.upperBound.y, before[i].upperBound.y, 1e-3f);
    }
}

// Anchors of two layers, activated in turn: each measures against its own
// layer's rectangle, so growing one layer moves only that layer's anchors.
TEST(UiAnchorTest, EachLayersAnchorsFollowOnlyTheirOwnLayer)
{
    FENMOOR_REQUIRE_DISPLAY();
    // The other layout's layer id is its layout id plus one.
    constexpr uint64_t Other = 300;
    constexpr uint64_t OtherLayer = Other + 1;
    struct Placed
    {
        uint64_t id, layer;
        float moves;
    };
    // Objects on the two layers alternate. Main-layer objects expect a move of half the layer's
    // 100 growth under default weights. Objects on the other layer expect no move.
    const Placed placed[] = {{3000, MenuSketch::MainLayer, 50.0f},
                             {3010, OtherLayer, 0.0f},
                             {3020, MenuSketch::MainLayer, 50.0f},
                             {3030, OtherLayer, 0.0f}};
    ButtonMenu menu;
    menu.AddPlainLayout(Other, 400.0f, 400.0f);
    float y = 60.0f;
    for (const Placed& p : placed)
    {
        menu.AddButton(p.id, p.layer, 200.0f, y, 60.0f, 20.0f, {Behaviour(p.id + 1, "UiAnchor")}, {}, 0);
        y += 60.0f;
    }
    ButtonRig rig;
    if (!rig.StartButtons(menu))
        GTEST_SKIP() << "no X display";
    std::vector<float> before;
    for (const Placed& p : placed)
        before.push_back(rig.Object(p.id)->GetBounds().lowerBound.x);
    // Only the main layer grows. The other layer's rectangle is left unchanged.
    GrowLayer(rig, 100.0f, 0.0f);
    rig.Frames(1);
    for (std::size_t i = 0; i < std::size(placed); ++i)
        EXPECT_NEAR(rig.Object(placed[i].id)->GetBounds().lowerBound.x - before[i], placed[i].moves, 1e-3f)
            << placed[i].id;
}
