// Render nodes in Box2D's dynamic tree: culling against the view box, draw
// order, moves, flag counts, node scale, drawers and tree lifetime.
#include "BatcherTestRig.h"

#include "ZRenderer/RenderNode.h"
#include "ZRenderer/RenderNodeFunctionDelegate.h"
#include "ZRenderer/RenderNodeTree.h"
#include "ZRenderer/RenderState.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/MatrixMath.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <random>
#include <set>

using namespace ZRenderer;
using BatcherTest::Rig;

namespace
{
    // Lower corner first, then upper; the corners are not reordered, so callers keep x0 <= x1 and
    // y0 <= y1.
    b2AABB Box(float x0, float y0, float x1, float y1) { return b2AABB{b2Vec2(x0, y0), b2Vec2(x1, y1)}; }

    // Nodes that record, in drawing order, that they were drawn.
    class Recorder
    {
    public:
        // Nodes are held by unique_ptr so their addresses stay fixed while the vector grows,
        // because the callbacks and the drawn list keep raw pointers. The callback captures this,
        // so the recorder must outlive every render of the tree.
        RenderNode& Add(RenderNodeTree* tree, const b2AABB& bounds, int32_t order = 0)
        {
            nodes.push_back(std::make_unique<RenderNode>(tree, bounds, order));
            RenderNode* node = nodes.back().get();
            node->SetCallback([this, node](IRenderer&) { drawn.push_back(node); });
            return *node;
        }

        // Clears the record first, so the result holds only what this one tree render drew, in the
        // order the tree called the callbacks.
        std::vector<RenderNode*> Render(RenderNodeTree& tree, const b2AABB& view, IRenderer& renderer)
        {
            drawn.clear();
            tree.Render(view, renderer);
            return drawn;
        }

        std::vector<std::unique_ptr<RenderNode>> nodes;
        std::vector<RenderNode*> drawn;
    };

    // Closed intervals on both axes: boxes that only touch count as overlapping, the same rule the
    // culling test uses for the view.
    bool Overlap(const b2AABB& a, const b2AABB& b)
    {
        return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
               a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
    }
}

// The tree's boxes are fattened by 8 world units on every side: a node is
// drawn when its box, so fattened, overlaps or touches the view.
TEST(RenderNodeTree, CullsAgainstTheViewBox)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    const float margin = RenderNodeTree::FatMargin;
    ASSERT_EQ(8.0f, margin);
    struct Case
    {
        const char* what;
        b2AABB bounds;
        bool drawn;
    };
    // Against the view (0, 0) to (100, 100): "within the margin to the right" starts at 104, and
    // its fattened box starts at 96, which is inside the view. "Beyond the margin" starts at 112,
    // fattened to 104, which misses it. "20 units above" starts at 120, fattened to 112, also a
    // miss.
    const Case cases[] = {
        {"inside", Box(10, 10, 20, 20), true},
        {"enclosing the view", Box(-50, -50, 150, 150), true},
        {"touching the right edge", Box(100, 40, 110, 50), true},
        {"within the margin to the right", Box(100 + margin / 2, 40, 110, 50), true},
        {"within the margin below", Box(40, -10, 50, -margin / 2), true},
        {"beyond the margin to the right", Box(100 + 1.5f * margin, 40, 110, 50), false},
        {"5 units to the right", Box(105, 40, 115, 50), true},
        {"5 units above", Box(40, 105, 50, 115), true},
        {"20 units above", Box(40, 120, 50, 130), false},
        {"20 units to the left", Box(-30, 40, -20, 50), false},
    };
    RenderNodeTree tree;
    Recorder recorder;
    for (const Case& c : cases)
        recorder.Add(&tree, c.bounds);
    const std::vector<RenderNode*> drawn = recorder.Render(tree, Box(0, 0, 100, 100), *rig.GetRenderer());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The count must be exactly one, so a node drawn twice fails as well as one left out.
        const bool found = std::count(drawn.begin(), drawn.end(), recorder.nodes[i].get()) == 1;
        EXPECT_EQ(cases[i].drawn, found) << cases[i].what;
    }
    // The tree keeps the list from its last render, in the same order the callbacks ran.
    EXPECT_EQ(drawn, tree.GetVisibleNodes());
}

// Thousands of nodes moving at random: every render draws each node whose
// box overlaps the view exactly once, and nothing whose fattened box misses
// it.
TEST(RenderNodeTree, FindsEveryOverlappingNodeWhileNodesMove)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // A fixed seed makes every run move the same nodes and choose the same views.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-500, 500), size(0, 40), step(-30, 30);
    RenderNodeTree tree;
    Recorder recorder;
    for (int i = 0; i < 2000; ++i)
    {
        const float x = coordinate(random), y = coordinate(random);
        // Orders cycle from 0 to 6, so many nodes share an order and the sorted-draw check has
        // ties to deal with.
        recorder.Add(&tree, Box(x, y, x + size(random), y + size(random)), int32_t(i % 7));
    }
    for (int frame = 0; frame < 40; ++frame)
    {
        for (auto& node : recorder.nodes)
        {
            // About a third of the nodes move each frame, by up to 30 units on each axis. That is
            // well past the 8-unit margin, so both moves that keep the proxy and moves that
            // re-insert it happen.
            if (random() % 3 != 0)
                continue;
            const b2AABB b = node->GetBounds();
            const b2Vec2 d(step(random), step(random));
            node->SetBounds(b2AABB{b.lowerBound + d, b.upperBound + d});
        }
        const float x = coordinate(random), y = coordinate(random);
        // Views are between 50 and 250 units on a side, so each frame sees a different subset of
        // the nodes.
        const b2AABB view = Box(x, y, x + 50 + size(random) * 5, y + 50 + size(random) * 5);
        const std::vector<RenderNode*> drawn = recorder.Render(tree, view, *rig.GetRenderer());

        // Putting the drawn nodes in a set and comparing the sizes finds any node drawn twice.
        const std::set<RenderNode*> unique(drawn.begin(), drawn.end());
        ASSERT_EQ(unique.size(), drawn.size()) << "frame " << frame;
        for (auto& node : recorder.nodes)
        {
            // A node whose real box misses the view but whose fattened box overlaps it may or may
            // not be drawn, so neither check below covers it.
            if (Overlap(node->GetBounds(), view))
            {
                ASSERT_EQ(1u, unique.count(node.get())) << "frame " << frame;
            }
            if (!Overlap(tree.GetFatBounds(*node), view))
            {
                ASSERT_EQ(0u, unique.count(node.get())) << "frame " << frame;
            }
        }
        // is_sorted with < only requires orders that never decrease; nodes with equal orders may
        // come in any sequence here.
        ASSERT_TRUE(std::is_sorted(drawn.begin(), drawn.end(), [](const RenderNode* a, const RenderNode* b) {
            return a->GetOrder() < b->GetOrder();
        }));
    }
}

TEST(RenderNodeTree, DrawsByOrderThenAddressEveryFrame)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    RenderNodeTree tree;
    Recorder recorder;
    // All seven nodes share one box. Orders 1 and 3 repeat, so the address tie-break decides part
    // of the sequence.
    for (int32_t order : {3, 1, 2, 1, 3, 1, -5})
        recorder.Add(&tree, Box(0, 0, 10, 10), order);
    std::vector<RenderNode*> expected;
    for (auto& node : recorder.nodes)
        expected.push_back(node.get());
    // std::less gives a total order over pointers, which a plain < on unrelated pointers does not
    // promise.
    std::sort(expected.begin(), expected.end(), [](const RenderNode* a, const RenderNode* b) {
        return a->GetOrder() != b->GetOrder() ? a->GetOrder() < b->GetOrder() : std::less<const RenderNode*>()(a, b);
    });

    // The same sequence on three renders shows the order does not depend on what the tree did in
    // the frame before.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(expected, recorder.Render(tree, Box(0, 0, 10, 10), *rig.GetRenderer())) << "frame " << frame;

    // Node 6 had order -5 and was drawn first; at 10 it is the highest, so the next render must
    // draw it last without it being added again.
    recorder.nodes[6]->SetOrder(10);
    const std::vector<RenderNode*> drawn = recorder.Render(tree, Box(0, 0, 10, 10), *rig.GetRenderer());
    EXPECT_EQ(recorder.nodes[6].get(), drawn.back());
}

TEST(RenderNodeTree, SmallMovesKeepTheProxyAndLargeOnesReinsertIt)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    RenderNodeTree tree;
    Recorder recorder;
    RenderNode& node = recorder.Add(&tree, Box(0, 0, 10, 10));
    // The box (0, 0) to (10, 10) fattened by 8 on every side gives (-8, -8) to (18, 18).
    const b2AABB fat = tree.GetFatBounds(node);

    EXPECT_FLOAT_EQ(-8.0f, fat.lowerBound.x);
    EXPECT_FLOAT_EQ(18.0f, fat.upperBound.y);

    // Moves by up to the margin, even many in a row, keep the proxy.
    for (const float nudge : {3.0f, 7.5f, -7.5f, 0.0f})
    {
        // Even the largest nudge, 7.5, moves the box to x 7.5 to 17.5 and y -7.5 to 2.5, which
        // stays within (-8, -8) to (18, 18). Each step is compared with the first fattened box, so
        // the proxy has not been rebuilt at any step.
        node.SetBounds(Box(nudge, -nudge, 10 + nudge, 10 - nudge));
        EXPECT_EQ(fat.lowerBound.x, tree.GetFatBounds(node).lowerBound.x) << nudge;
        EXPECT_EQ(fat.upperBound.y, tree.GetFatBounds(node).upperBound.y) << nudge;
    }

    // Leaving the fattened box re-inserts it around the new place.
    node.SetBounds(Box(8.5f, 0, 18.5f, 10));
    // The upper x of 18.5 passes 18, so the proxy is re-inserted around the new box: 8.5 - 8 =
    // 0.5.
    EXPECT_FLOAT_EQ(0.5f, tree.GetFatBounds(node).lowerBound.x);
    node.SetBounds(Box(500, 500, 510, 510));
    // 500 - 8 = 492 and 510 + 8 = 518: the margin is applied afresh around the far position.
    EXPECT_FLOAT_EQ(492.0f, tree.GetFatBounds(node).lowerBound.x);
    EXPECT_FLOAT_EQ(518.0f, tree.GetFatBounds(node).upperBound.y);
    EXPECT_EQ(1u, recorder.Render(tree, Box(505, 505, 506, 506), *rig.GetRenderer()).size());
    // Nothing is drawn at the old place, so re-inserting removed the old proxy rather than adding
    // a second one.
    EXPECT_EQ(0u, recorder.Render(tree, Box(0, 0, 10, 10), *rig.GetRenderer()).size());
}

// No display or renderer is needed: the flags are counted in the tree. Each query is true while
// any node holds that flag.
TEST(RenderNodeTree, CountsScreenReadersAndLayerEffects)
{
    RenderNodeTree tree;
    auto a = std::make_unique<RenderNode>(&tree, Box(0, 0, 1, 1), 0);
    auto b = std::make_unique<RenderNode>(&tree, Box(0, 0, 1, 1), 0);
    const auto flags = [&tree] { return std::make_pair(tree.HasScreenReaders(), tree.HasLayerEffects()); };
    using Flags = std::pair<bool, bool>;
    EXPECT_EQ(Flags(false, false), flags());

    a->SetScreenFlags(true, false);
    b->SetScreenFlags(true, true);
    EXPECT_EQ(Flags(true, true), flags());
    // Setting a flag again counts it once.
    b->SetScreenFlags(true, true);
    // a drops its screen-reader flag, but b still holds both flags, so both stay true.
    a->SetScreenFlags(false, false);
    EXPECT_EQ(Flags(true, true), flags());
    // Clearing b's layer flag turns layer effects off, which shows b's repeated set was counted
    // once and not twice.
    b->SetScreenFlags(true, false);
    EXPECT_EQ(Flags(true, false), flags());
    // Destroying b takes away its remaining screen-reader count, just as clearing the flag would.
    b.reset();
    EXPECT_EQ(Flags(false, false), flags());

    a->SetScreenFlags(false, true);
    EXPECT_EQ(Flags(false, true), flags());
    a.reset();
    EXPECT_EQ(Flags(false, false), flags());
}

// With a node scale of 2, a node with bounds (0, 0) to (10, 10) draws its
// content doubled about (5, 5); the model stack is as before afterwards.
TEST(RenderNode, DrawsScaledAboutTheCentreOfItsBounds)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    IRenderer& renderer = *rig.GetRenderer();
    RenderNodeTree tree;
    RenderNode node(&tree, Box(0, 0, 10, 10), 0);
    b2Vec4 corners[2];
    // The callback runs during the tree's render, so it sees the model matrix with the node's
    // scaling applied.
    node.SetCallback([&corners](IRenderer& r) {
        const b2Mat44& m = r.GetModelStack().GetMatrix();
        corners[0] = ZUtil::Multiply(m, b2Vec4(0, 0, 0, 1));
        corners[1] = ZUtil::Multiply(m, b2Vec4(10, 10, 0, 1));
    });
    renderer.GetModelStack().Translate(100, 0, 0);
    // Kept so the test can check that the render puts the model stack back exactly.
    const b2Mat44 before = renderer.GetModelStack().GetMatrix();

    renderer.GetRenderState()->nodeScale = 2.0f;
    tree.Render(Box(0, 0, 10, 10), renderer);
    // Scaling by 2 about (5, 5) sends 0 to 5 + 2 * (0 - 5) = -5 and 10 to 15. The earlier
    // translation adds 100 to x, giving 95 and 115; y stays at -5 and 15.
    EXPECT_FLOAT_EQ(95.0f, corners[0].x);
    EXPECT_FLOAT_EQ(-5.0f, corners[0].y);
    EXPECT_FLOAT_EQ(115.0f, corners[1].x);
    EXPECT_FLOAT_EQ(15.0f, corners[1].y);
    // Compares all 16 entries exactly, so any leftover scaling or translation fails the test.
    EXPECT_TRUE(std::equal(before.m, before.m + 16, renderer.GetModelStack().GetMatrix().m));

    renderer.GetRenderState()->nodeScale = 1.0f;
    tree.Render(Box(0, 0, 10, 10), renderer);
    // With a scale of 1 only the translation remains: 0 + 100 and 10 + 100.
    EXPECT_FLOAT_EQ(100.0f, corners[0].x);
    EXPECT_FLOAT_EQ(110.0f, corners[1].x);
}

TEST(RenderNode, HasOneDrawerAtATime)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    IRenderer& renderer = *rig.GetRenderer();
    std::vector<std::string> calls;
    RenderNodeFunctionDelegate delegate;
    // A node with no tree can still be rendered directly.
    RenderNode node(nullptr, Box(0, 0, 1, 1), 0);

    node.Render(renderer); // neither: nothing
    node.SetDelegate(&delegate);
    node.Render(renderer); // an empty delegate draws nothing
    delegate.SetFunction([&calls](IRenderer&) { calls.push_back("delegate"); });
    node.SetCallback([&calls](IRenderer&) { calls.push_back("callback"); });
    // Setting the callback replaces the delegate, so only "callback" is recorded.
    node.Render(renderer);
    node.SetDelegate(&delegate);
    // Setting the delegate again replaces the callback, so only "delegate" is recorded.
    node.Render(renderer);
    node.SetCallback(nullptr);
    // Clearing the callback also leaves no delegate: no third call is recorded, so a null callback
    // still replaces whichever drawer was there.
    node.Render(renderer);
    EXPECT_EQ((std::vector<std::string>{"callback", "delegate"}), calls);
}

// Destroying the tree first leaves its nodes usable without one; destroying
// them later does not touch the freed tree.
TEST(RenderNode, OutlivesItsTree)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto tree = std::make_unique<RenderNodeTree>();
    auto node = std::make_unique<RenderNode>(tree.get(), Box(0, 0, 1, 1), 0);
    node->SetScreenFlags(true, true);
    int drawn = 0;
    node->SetCallback([&drawn](IRenderer&) { ++drawn; });
    // The tree goes first, while the node still holds both screen flags and is in the tree.
    tree.reset();

    EXPECT_EQ(nullptr, node->GetTree());
    // Each of these calls would update the tree if the node had one; here they change only the
    // node itself, as the bounds read back below show.
    node->SetBounds(Box(5, 5, 6, 6));
    node->SetScreenFlags(false, false);
    node->SetOrder(4);
    node->Render(*rig.GetRenderer());
    EXPECT_EQ(1, drawn);
    EXPECT_EQ(5.0f, node->GetBounds().lowerBound.x);
    // The node is destroyed last and must not reach back into the freed tree to remove its proxy
    // or its flag counts.
    node.reset();
}
