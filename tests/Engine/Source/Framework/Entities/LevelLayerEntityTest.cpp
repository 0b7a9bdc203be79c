// Layers and layouts: defaults, names, merge chains (loops refused), the
// values combined with the layout, and the layout's camera warning.
#include "LevelSketch.h"
#include "LogCapture.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <gtest/gtest.h>

namespace
{
    // Wraps the raw value with EntityId::FromValue before the typed lookup; callers dereference
    // the result directly, so the id must be one the sketch added as a layer.
    App::LevelLayerEntity* Layer(App::LevelRuntime& level, uint64_t id)
    {
        return level.FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(id));
    }
}

TEST(LevelLayerEntityTest, DefaultsAndNames)
{
    FenmoorTest::LogCapture log;
    App::LevelRuntime level(nullptr, nullptr);
    FenmoorTest::LevelSketch sketch;
    // Only layout 7 has a name and a size; the checks below expect it as the main layout, and its
    // 320 by 240 size becomes the upper corner of its layers' scissor rectangles.
    sketch.AddLayout(7, {{"name", "Menu"}, {"width", "320"}, {"height", "240"}});
    sketch.AddLayout(8);
    sketch.AddLayer(3, 7);
    sketch.AddLayer(4, 8);
    sketch.AddLayer(5, 99); // no such layout: the main one
    sketch.ReadInto(level);

    App::LevelLayoutEntity* menu = level.GetMainLayout();
    EXPECT_EQ(menu->GetName(), "7");
    EXPECT_EQ(menu->GetLayoutName(), "Menu");
    // The capture was opened before the level was read, so the warning for the camera-less menu
    // layout is recorded.
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "Layout \"Menu\" has no camera set!"));

    App::LevelLayerEntity* layer = Layer(level, 3);
    // A layer's name is its layout's id and its own id joined by a slash.
    EXPECT_EQ(layer->GetName(), "7/3");
    EXPECT_EQ(layer->GetScrollFactor(), b2Vec2(1.0f, 1.0f));
    EXPECT_TRUE(layer->IsPixelPerfect());
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_EQ(layer->GetZ(), 0);
    EXPECT_TRUE(layer->IsScissored());
    EXPECT_EQ(layer->GetScissorRect().upperBound, b2Vec2(320.0f, 240.0f));
    EXPECT_NE(layer->GetRenderNodeTree(), nullptr);
    // A layout without a size clips its layers to nothing.
    EXPECT_EQ(Layer(level, 4)->GetScissorRect().upperBound, b2Vec2(0.0f, 0.0f));
    // Layer 5's layout id 99 does not exist, so it falls back to the main layout.
    EXPECT_EQ(Layer(level, 5)->GetLayout(), menu);
    EXPECT_EQ(level.FindLayerByName("8/4"), Layer(level, 4));
    EXPECT_EQ(level.GetLayers().size(), 3u);

    // Run-time layers: null id, defaults.
    App::LevelLayerEntity* made = level.CreateLevelLayerEntity(menu);
    // A run-time layer has a null id, so its name ends in 0 after the layout's 7.
    EXPECT_EQ(made->GetName(), "7/0");
    EXPECT_TRUE(made->IsScissored());
    App::LevelLayerEntity* orphan = level.CreateLevelLayerEntity(nullptr);
    // With no layout there is no scissor, and the layer does not count as effectively visible.
    EXPECT_FALSE(orphan->IsScissored());
    EXPECT_FALSE(orphan->IsEffectivelyVisible());
}

TEST(LevelLayerEntityTest, MergeChainsAndLoops)
{
    FenmoorTest::LogCapture log;
    App::LevelRuntime level(nullptr, nullptr);
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1);
    // Layers 2, 3 and 4 form a chain that ends at 4; layer 5 names itself; layers 6 and 7 name
    // each other.
    sketch.AddLayer(2, 1, {{"mergeInto", "3"}});
    sketch.AddLayer(3, 1, {{"mergeInto", "4"}});
    sketch.AddLayer(4, 1);
    sketch.AddLayer(5, 1, {{"mergeInto", "5"}});
    sketch.AddLayer(6, 1, {{"mergeInto", "7"}});
    sketch.AddLayer(7, 1, {{"mergeInto", "6"}});
    sketch.AddInstance(10, 2);
    sketch.ReadInto(level);

    // Layer 2 follows the chain through 3 and shares the tree of 4, the chain's end, not the tree
    // of 3, its direct target.
    EXPECT_EQ(Layer(level, 2)->GetRenderNodeTree(), Layer(level, 4)->GetRenderNodeTree());
    EXPECT_EQ(Layer(level, 3)->GetMergeTarget(), Layer(level, 4));
    // The single instance was placed on layer 2 but reports the chain's end.
    EXPECT_EQ(level.GetInstancesByLayer().begin()->second->GetLayer(), Layer(level, 4));

    EXPECT_EQ(Layer(level, 5)->GetMergeTarget(), nullptr);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "Layer 1/5 cannot merge into 1/5"));
    // The loop closes at its second layer, which stays unmerged.
    EXPECT_EQ(Layer(level, 6)->GetMergeTarget(), Layer(level, 7));
    EXPECT_EQ(Layer(level, 7)->GetMergeTarget(), nullptr);
    EXPECT_NE(Layer(level, 7)->GetRenderNodeTree(), nullptr);
}

TEST(LevelLayerEntityTest, ValuesCombinedWithTheLayout)
{
    App::LevelRuntime level(nullptr, nullptr);
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1, {{"alpha", "0.5"}, {"offsetX", "10"}, {"scale", "2"}, {"paused", "1"}});
    sketch.AddLayer(2, 1, {{"alpha", "0.5"}, {"tint", "rgba(255,255,255,128)"}, {"offsetX", "1"}, {"scale", "3"}});
    sketch.ReadInto(level);
    App::LevelLayerEntity* layer = Layer(level, 2);
    layer->SetTint(ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 0.5f));
    // 0.125 is 0.5 × 0.5 × 0.5: the layer alpha, the layout alpha and the tint alpha set just
    // above.
    EXPECT_FLOAT_EQ(layer->GetEffectiveAlpha(), 0.125f);
    EXPECT_FLOAT_EQ(layer->GetEffectiveTint().a, 0.125f);
    // Offsets add, 10 + 1 = 11, while scales multiply, 2 × 3 = 6.
    EXPECT_FLOAT_EQ(layer->GetEffectiveOffset().x, 11.0f);
    EXPECT_FLOAT_EQ(layer->GetEffectiveScale(), 6.0f);
    EXPECT_FALSE(layer->IsPaused());
    // The layer's own flag stays false; only the layout's pause makes it effectively paused.
    EXPECT_TRUE(layer->IsEffectivelyPaused());
    EXPECT_EQ(layer->GetViewRect().upperBound, b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(layer->WorldToScreen(b2Vec2(3, 4)), b2Vec2(3, 4));
}
