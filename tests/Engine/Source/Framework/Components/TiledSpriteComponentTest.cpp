// The tiled sprite's quad: the view's span along tiling axes with the
// texture aligned to the object, the object's own span along the others;
// nothing for objects without animation or of no size.
#include "ComponentsTestSupport.h"
#include "Framework/Components/TiledSpriteComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"

#include <gtest/gtest.h>

#include <string>

using App::TiledSpriteComponent;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Fixture that builds one level for every test: the constructor adds the hero set, layout 1 of
    // 1000 x 600 and layer 2 on it, AddTiled puts objects on layer 2, and a test must call
    // Read(sketch) after its AddTiled calls and before Tiled() or Instance().
    class TiledSpriteTest : public ::testing::Test, public ComponentsTest::LevelFixture
    {
    protected:
        TiledSpriteTest()
        {
            WriteHeroSet();
            sketch.AddLayout(1, {{"width", "1000"}, {"height", "600"}});
            sketch.AddLayer(2, 1);
        }

        // Adds object id to layer 2 with one TiledSpriteComponent behaviour; animated objects come
        // from AddHero, and the others from AddInstance, which gives them no animation set.
        void AddTiled(uint64_t id, DB::Properties object, DB::Properties behaviour, bool animated = true)
        {
            if (animated)
                AddHero(sketch, id, 2, 0, 4, std::move(object));
            else
                sketch.AddInstance(id, 2, std::move(object));
            DB::BehaviourRecord record;
            record.name = "TiledSpriteComponent";
            record.properties = std::move(behaviour);
            // Writes to sketch.instances.back(), so it relies on the instance just added being
            // last, and it replaces any behaviours that AddHero gave the object.
            sketch.instances.back().object.behaviours = {record};
        }

        // Returns null when the object has no TiledSpriteComponent.
        TiledSpriteComponent* Tiled(uint64_t id) { return Instance(id)->FindComponent<TiledSpriteComponent>(); }

        FenmoorTest::LevelSketch sketch;
    };

    // Arguments run left, bottom, right, top, in the order of b2AABB's lower and upper bounds.
    b2AABB View(float left, float bottom, float right, float top)
    {
        b2AABB view;
        view.lowerBound.Set(left, bottom);
        view.upperBound.Set(right, top);
        return view;
    }
}

// Objects 10 and 11 turn off tiling along y and object 12 along x, so each quad spans the view
// only along the axis that still tiles.
TEST_F(TiledSpriteTest, QuadsSpanTheViewAlongTilingAxes)
{
    AddTiled(10, {{"width", "100"}, {"height", "50"}}, {{"tileY", "0"}});
    AddTiled(11, {{"x", "50"}, {"width", "100"}, {"height", "50"}}, {{"tileY", "0"}});
    AddTiled(12, {{"x", "30"}, {"y", "10"}, {"width", "100"}, {"height", "50"}}, {{"tileX", "0"}});
    Read(sketch);
    const b2AABB view = View(-200, -100, 200, 100);
    // Expected quad corners (x0..y1) and texture coordinates (s0..t1) for each object.
    struct Case
    {
        uint64_t id;
        float x0, y0, x1, y1;
        float s0, t0, s1, t1;
    };
    // Object 10: tile edges at -250, -150, ..., 250, so the view's left
    // edge is half way into a tile. Object 11: fmod gives -0 and 1 is
    // added, the same as 0 under the repeat wrap. Object 12 tiles along y
    // only: (-100 - 10 - 25) / 50 = -2.7.
    const Case cases[] = {
        {10, -200, -25, 200, 25, 0.5f, 0, 4.5f, 1},
        {11, -200, -25, 200, 25, 1.0f, 0, 5.0f, 1},
        {12, -20, -100, 80, 100, 0, 0.3f, 1, 4.3f},
    };
    // The far texture coordinate is the near one plus the view's span in tiles: 0.5 + 400 / 100 =
    // 4.5 for object 10 and 0.3 + 200 / 50 = 4.3 for object 12.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        TiledSpriteComponent* tiled = Tiled(c.id);
        ASSERT_NE(tiled, nullptr);
        b2Vec2 positions[4], texCoords[4];
        ASSERT_TRUE(tiled->ComputeQuad(view, positions, texCoords));
        // Corner order that ComputeQuad must fill: (x0, y0), (x1, y0), (x0, y1), (x1, y1), and
        // texture coordinates in the same order.
        const b2Vec2 corners[4] = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x0, c.y1}, {c.x1, c.y1}};
        const b2Vec2 uvs[4] = {{c.s0, c.t0}, {c.s1, c.t0}, {c.s0, c.t1}, {c.s1, c.t1}};
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(positions[k].x, corners[k].x, 1e-4f);
            EXPECT_NEAR(positions[k].y, corners[k].y, 1e-4f);
            EXPECT_NEAR(texCoords[k].x, uvs[k].x, 1e-5f);
            EXPECT_NEAR(texCoords[k].y, uvs[k].y, 1e-5f);
        }
    }
}

// Object 10 has no animation, object 11 has zero width and object 12 has zero height, so each must
// give no quad.
TEST_F(TiledSpriteTest, NothingWithoutAnimationOrSize)
{
    AddTiled(10, {{"width", "100"}}, {}, false);
    AddTiled(11, {{"width", "0"}, {"height", "50"}}, {});
    AddTiled(12, {{"width", "100"}, {"height", "0"}}, {});
    Read(sketch);
    // Object 12 also of no height after scaling.
    Instance(12)->SetScale(1.0f, 0.0f);
    for (uint64_t id : {10, 11, 12})
    {
        SCOPED_TRACE(id);
        b2Vec2 positions[4], texCoords[4];
        ASSERT_NE(Tiled(id), nullptr);
        // Only the false result is checked; positions and texCoords are not read after a failed
        // call.
        EXPECT_FALSE(Tiled(id)->ComputeQuad(View(-200, -100, 200, 100), positions, texCoords));
    }
    // The component is still attached to object 10, but it holds no animation.
    EXPECT_EQ(Tiled(10)->GetAnimation(), nullptr);
}

TEST_F(TiledSpriteTest, OnlyObjectsCanHaveOne)
{
    DB::BehaviourRecord record;
    record.name = "TiledSpriteComponent";
    // Attaches the behaviour to layer 2, the one layer added by the fixture's constructor.
    sketch.layers.back().behaviours = {record};
    Read(sketch);
    const auto* layer = level->FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(2));
    // The layer is used without a null check, so the test relies on layer 2 being read.
    EXPECT_EQ(layer->FindComponent<TiledSpriteComponent>(), nullptr);
}
