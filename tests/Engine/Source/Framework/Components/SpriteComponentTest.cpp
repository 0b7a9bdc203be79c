// The sprite's quad on its object's box (frame rectangles, mirroring,
// rotation, pixel snapping), its playback through the level's updates, its
// colour calls and its saved animation instance. Drawing pixels is tested
// through the level's render pass.
#include "ComponentsTestSupport.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/PixelSnap.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using ComponentsTest::Step;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Layer 2 keeps the default settings and snaps to pixels, as the snapping test shows; layer 3
    // turns "pixelPerfect" off.
    class SpriteComponentTest : public ::testing::Test, public ComponentsTest::LevelFixture
    {
    protected:
        SpriteComponentTest()
        {
            WriteHeroSet();
            sketch.AddLayout(1, {{"width", "1000"}, {"height", "600"}});
            sketch.AddLayer(2, 1);
            sketch.AddLayer(3, 1, {{"pixelPerfect", "0"}});
        }

        // A sprite of the "Hero" animation of that id.
        App::SpriteComponent* Sprite(uint64_t id, uint64_t animationId, DB::Properties properties = {},
                                     uint64_t layer = 2)
        {
            // Reads the whole sketch, so any object added to it beforehand is built by the same
            // read.
            AddHero(sketch, id, layer, 1, animationId, std::move(properties));
            Read(sketch);
            App::InstanceEntity* object = Instance(id);
            EXPECT_NE(object, nullptr);
            // Records a failure and returns null when the object is missing, so the callers'
            // ASSERT_NE stops the test.
            return object ? object->GetSpriteComponent() : nullptr;
        }

        // Corners in the order ComputeQuad writes them: before mirroring or rotation, offsets (-x,
        // -y), (+x, -y), (-x, +y), (+x, +y) from the centre.
        struct Quad
        {
            b2Vec2 positions[4];
            b2Vec2 texCoords[4];
        };
        static Quad QuadOf(App::SpriteComponent* sprite)
        {
            Quad quad;
            // Uses the current frame of the drawn animation instance, so the sprite must have one.
            sprite->ComputeQuad(sprite->GetAnimationInstance()->GetCurrentFrame(), quad.positions, quad.texCoords);
            return quad;
        }

        FenmoorTest::LevelSketch sketch;
    };

    // Compares corner by corner within 1e-4, because a float quarter turn leaves the cosine
    // slightly off zero; the trace names the failing corner.
    void ExpectCorners(const b2Vec2 (&actual)[4], const b2Vec2 (&expected)[4])
    {
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE("corner " + std::to_string(k));
            EXPECT_NEAR(actual[k].x, expected[k].x, 1e-4f);
            EXPECT_NEAR(actual[k].y, expected[k].y, 1e-4f);
        }
    }
}

TEST_F(SpriteComponentTest, TheQuadCoversTheObjectsBoxFromItsCentre)
{
    // Half size (16, 8) at (100, 50).
    App::SpriteComponent* sprite =
        Sprite(10, 4, {{"x", "100"}, {"y", "50"}, {"width", "32"}, {"height", "16"}});
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetAnimationInstance(), nullptr);
    // Until another is set, the drawn instance is the sprite's own one.
    EXPECT_EQ(sprite->GetAnimationInstance(), sprite->GetOwnAnimationInstance());
    const Quad quad = QuadOf(sprite);
    // From 100 - 16 = 84 to 100 + 16 = 116 across, and from 50 - 8 = 42 to 58 up.
    ExpectCorners(quad.positions, {{84, 42}, {116, 42}, {84, 58}, {116, 58}});
    ExpectCorners(quad.texCoords, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});

    // A negative scale mirrors: corner 0 lands on the right.
    Instance(10)->SetScale(-1.0f, 1.0f);
    ExpectCorners(QuadOf(sprite).positions, {{116, 42}, {84, 42}, {116, 58}, {84, 58}});

    // A quarter turn puts the half width on y.
    Instance(10)->SetScale(1.0f);
    Instance(10)->SetAngle(static_cast<float>(M_PI / 2));
    // Corner 0's offset (-16, -8) turned a quarter turn becomes (8, -16), so it lands at (108,
    // 34).
    ExpectCorners(QuadOf(sprite).positions, {{108, 34}, {108, 66}, {92, 34}, {92, 66}});
}

TEST_F(SpriteComponentTest, AFrameRectangleTakesItsPartOfTheBox)
{
    App::SpriteComponent* sprite = Sprite(10, 5, {{"width", "4"}, {"height", "2"}});
    ASSERT_NE(sprite, nullptr);
    const Quad quad = QuadOf(sprite);
    // A 4 by 2 box at the origin; the frame covers the texture's middle half (u from 0.25 to
    // 0.75), so the quad takes the middle half of the width, x from -1 to 1, and the full height.
    ExpectCorners(quad.positions, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}});
    ExpectCorners(quad.texCoords, {{0.25f, 0}, {0.75f, 0}, {0.25f, 1}, {0.75f, 1}});

    // A texture of its own covers the whole box with the whole texture.
    int texture = 0;
    sprite->SetTexture(reinterpret_cast<ZRenderer::ITexture2D*>(&texture));
    const Quad whole = QuadOf(sprite);
    // The whole box: x from -2 to 2, y from -1 to 1.
    ExpectCorners(whole.positions, {{-2, -1}, {2, -1}, {-2, 1}, {2, 1}});
    ExpectCorners(whole.texCoords, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
}

TEST_F(SpriteComponentTest, PixelPerfectLayersSnapTheCentre)
{
    struct Case
    {
        float value, snapped;
    };
    for (const Case& c : {Case{3.5f, 3.5f}, Case{3.4f, 3.0f}, Case{-2.5f, -3.0f}, Case{-2.6f, -3.0f},
                          Case{0.5f, 0.5f}, Case{7.0f, 7.0f}})
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(App::SnapToPixel(c.value, 1.0f), c.snapped);
    }
    EXPECT_EQ(App::SnapToPixel(3.4f, 2.0f), 3.5f) << "half units at two pixels per unit";

    const DB::Properties box = {{"x", "3.4"}, {"y", "-2.6"}, {"width", "2"}, {"height", "2"}};
    // Object 11 goes on layer 3, which does not snap; Sprite(10, ...) then reads both objects in
    // one go.
    AddHero(sketch, 11, 3, 1, 4, box);
    App::SpriteComponent* snapped = Sprite(10, 4, box);
    // On layer 2 the centre (3.4, -2.6) snaps to (3, -3), so the 2 by 2 box spans 2 to 4 and -4 to
    // -2; object 11 keeps its exact centre.
    ExpectCorners(QuadOf(snapped).positions, {{2, -4}, {4, -4}, {2, -2}, {4, -2}});
    App::SpriteComponent* free = Instance(11)->GetSpriteComponent();
    ExpectCorners(QuadOf(free).positions, {{2.4f, -3.6f}, {4.4f, -3.6f}, {2.4f, -1.6f}, {4.4f, -1.6f}});

    // The snap follows the object when it moves.
    Instance(10)->SetPosition(10.2f, 0.0f);
    // x 10.2 snaps to 10, and 10 minus the half width 1 puts corner 0 at 9.
    EXPECT_NEAR(QuadOf(snapped).positions[0].x, 9.0f, 1e-5f);
}

TEST_F(SpriteComponentTest, UpdatesAdvanceThePlaybackUnlessPausedOrDead)
{
    App::SpriteComponent* sprite = Sprite(10, 1);
    App::AnimationInstance* walk = sprite->GetAnimationInstance();
    // One update of 0.25 seconds advances the own instance by exactly that step.
    level->Update(Step(0.25f));
    EXPECT_FLOAT_EQ(walk->GetTime(), 0.25f);

    Instance(10)->SetPaused(true);
    level->Update(Step(0.25f));
    EXPECT_FLOAT_EQ(walk->GetTime(), 0.25f) << "paused keeps its frame";
    Instance(10)->SetPaused(false);
    Instance(10)->SetAlive(false);
    level->Update(Step(0.25f));
    EXPECT_FLOAT_EQ(walk->GetTime(), 0.25f) << "dead keeps its frame";
    Instance(10)->SetAlive(true);

    // Another instance is drawn and advanced instead, without a restart.
    App::AnimationInstance* other = level->CreateAnimationInstance(Instance(10), Instance(10)->FindAnimationByName("five"));
    other->SetTime(0.1f);
    sprite->SetAnimationInstance(other);
    level->Update(Step(0.25f));
    EXPECT_FLOAT_EQ(other->GetTime(), 0.35f);
    EXPECT_FLOAT_EQ(walk->GetTime(), 0.25f);
}

TEST_F(SpriteComponentTest, UpdateMaskOutsideTheDispatchLeavesThePlaybackAlone)
{
    // With update mask 2 the level's update does not advance this playback, so its time stays
    // exactly 0.
    App::SpriteComponent* sprite = Sprite(10, 1, {{"updateMask", "2"}});
    level->Update(Step(0.25f));
    EXPECT_EQ(sprite->GetAnimationInstance()->GetTime(), 0.0f);
}

TEST_F(SpriteComponentTest, WithoutADefaultAnimationThereIsNothingToPlay)
{
    // Added without an animation, so there is no default one and no instance; the update has to
    // cope with null.
    sketch.AddInstance(10, 2, {}, 1);
    Read(sketch);
    App::SpriteComponent* sprite = Instance(10)->GetSpriteComponent();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetAnimationInstance(), nullptr);
    level->Update(Step(0.25f)); // nothing to advance, nothing fails
}

TEST_F(SpriteComponentTest, RenderlessObjectsAndOtherTypesGetNoSprite)
{
    // "renderless" stops the sprite from being made; object 11 is added with 0 where the heroes
    // pass 1, and gets none either.
    AddHero(sketch, 10, 2, 1, 4, {{"renderless", "1"}});
    AddHero(sketch, 11, 2, 0, 4);
    Read(sketch);
    EXPECT_EQ(Instance(10)->GetSpriteComponent(), nullptr);
    EXPECT_EQ(Instance(11)->GetSpriteComponent(), nullptr);
}

TEST_F(SpriteComponentTest, ColourCallsWriteTheTintAndReadTheEffectiveTint)
{
    App::SpriteComponent* sprite = Sprite(10, 4);
    App::InstanceEntity* object = Instance(10);
    // The floats go straight into the object's tint; GetColour reads them back as bytes.
    sprite->SetColour(0.5f, 0.25f, 1.0f, 0.75f);
    EXPECT_EQ(object->GetTint().g, 0.25f);
    EXPECT_EQ(sprite->GetColour(), ZUtil::Colour<unsigned char>(128, 64, 255, 192));

    sprite->SetAlpha(static_cast<unsigned char>(51));
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.2f);
    EXPECT_EQ(object->GetTint().r, 0.5f) << "red, green and blue kept";

    // Float channels go through bytes: 0.5 becomes 128 / 255.
    sprite->SetRgb(0.5f, 2.0f, -1.0f);
    EXPECT_FLOAT_EQ(object->GetTint().r, 128.0f / 255.0f);
    EXPECT_EQ(object->GetTint().g, 1.0f);
    EXPECT_EQ(object->GetTint().b, 0.0f);
    EXPECT_FLOAT_EQ(object->GetTint().a, 51.0f / 255.0f);

    sprite->SetColour(ZUtil::Colour<unsigned char>(255, 0, 0, 255));
    EXPECT_EQ(sprite->GetColour(), ZUtil::Colour<unsigned char>(255, 0, 0, 255));
}

// The effective tint has the layer's folded in: setting one part of the
// colour every frame (a fade) must not fold it in again and again.
TEST_F(SpriteComponentTest, UnderATintedLayerTheSettersKeepTheRestOfTheOwnTint)
{
    // A half-grey tint with alpha 0.5, folded into the effective tint of the objects on layer 4.
    sketch.AddLayer(4, 1, {{"tint", "rgba(128, 128, 128, 0.5)"}});
    App::SpriteComponent* sprite = Sprite(10, 4, {}, 4);
    App::InstanceEntity* object = Instance(10);
    sprite->SetColour(1.0f, 0.5f, 0.25f, 0.8f);
    for (float alpha : {0.8f, 0.6f, 0.4f, 0.2f})
    {
        sprite->SetAlpha(alpha);
        level->Update(Step(1.0f / 60));
    }
    // The own tint holds exactly what was set, with the last alpha of 0.2, not that value times
    // the layer's tint four times over.
    EXPECT_EQ(object->GetTint(), ZUtil::Colour<float>(1.0f, 0.5f, 0.25f, 0.2f));

    sprite->SetAlpha(static_cast<unsigned char>(204));
    for (int frame = 0; frame < 3; ++frame)
    {
        sprite->SetRgb(static_cast<unsigned char>(255), 0, 0);
        // Only the last call of each frame counts: green replaces red each time, and alpha stays
        // at 204 / 255 = 0.8.
        sprite->SetRgb(0.0f, 1.0f, 0.0f);
        level->Update(Step(1.0f / 60));
    }
    EXPECT_FLOAT_EQ(object->GetTint().a, 0.8f);
    // The layer's alpha 0.5 reaches the effective tint as 128 / 255, so the getter returns 0.8 ×
    // 128 / 255.
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.8f * 128.0f / 255.0f) << "the getters read the effective tint";
}

TEST_F(SpriteComponentTest, TheSavedStateKeepsWhichInstanceIsDrawn)
{
    App::SpriteComponent* sprite = Sprite(10, 1);
    App::AnimationInstance* own = sprite->GetOwnAnimationInstance();
    App::AnimationInstance* other = level->CreateAnimationInstanceByName(Instance(10), "five");
    sprite->SetAnimationInstance(other);
    // The other instance is drawn, so only it advances: its time becomes 0.3 and the own instance
    // stays at 0.
    level->Update(Step(0.3f));

    App::SaveStateStore* store = level->CreateSaveStateStore(0);
    level->GetSaveStateManager()->Save(store, 3);
    sprite->SetAnimationInstance(own);
    level->Update(Step(0.1f));
    // Between the save and the load the own instance was drawn and reached 0.1; the load makes the
    // other instance the drawn one again and puts the own time back to 0.
    level->GetSaveStateManager()->Load(store);

    EXPECT_EQ(sprite->GetAnimationInstance(), other);
    EXPECT_FLOAT_EQ(other->GetTime(), 0.3f);
    EXPECT_FLOAT_EQ(own->GetTime(), 0.0f);
}
