// Crates and a player character under real Box2D in fixed 1/60 s frames:
// picking up, the glide into the carried place, carrying, throwing and
// letting go on a hard landing.
#include "CrateScene.h"
#include "LogCapture.h"

#include "Game/Behaviours/LevelRestrictions.h"
#include "ZLog/LogLevel.h"

#include <box2d/b2_polygon_shape.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using FenmoorTest::CrateScene;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Object id of the crate in every test; CrateScene gives its GrabbableBlock the id 101, so the
    // other objects here take 300 and 90.
    constexpr uint64_t CrateId = 100;
    // The launch of a 60-high, 120-wide throw at g = -500.
    constexpr float ThrowX = 122.47f;
    // 244.95 is sqrt(2 × 500 × 60); the crate rises for 244.95 / 500 = 0.49 s and flies for 0.98
    // s, so covering 120 takes 120 / 0.98 = 122.47 across, which is ThrowX.
    constexpr float ThrowY = 244.95f;
    // The character's walking speed, which a throw made while walking right adds to ThrowX.
    constexpr float WalkSpeed = 158.11f;
    // One frame's loss of vertical speed: 500 / 60 = 8.33. A velocity read after the throwing
    // frame has already lost it.
    constexpr float StepGravity = 500.0f / 60.0f;

    // The carried crate's centre: on top of the 32-high character.
    b2Vec2 CarryPosition(const CrateScene& scene) { return scene.hero->GetPosition() + b2Vec2(0.0f, 32.0f); }
}

TEST(CrateCarryTest, APickUpGlidesUpFastAndAcrossLateThenFollowsTheCarrier)
{
    CrateScene scene;
    scene.AddCrate(CrateId, 4.0f);
    scene.Load();
    App::InstanceEntity* crate = scene.Object(CrateId);
    const b2Vec2 start = crate->GetPosition();
    // The crate's left edge is 4 past the character's right edge, inside the 10-unit grabRange
    // CrateScene gives, so it counts as facing before any press.
    ASSERT_EQ(scene.player->GetBlockOnFacingSide(), scene.Block(CrateId));

    // Taken in the first sub-step; after post-step k, t = k / 9.
    scene.Press();
    ASSERT_EQ(scene.player->GetCarriedBlock(), scene.Block(CrateId));
    EXPECT_FALSE(scene.Body(CrateId)->IsEnabled()) << "a carried crate's body is off";
    // The press frame and these two make three post-steps of the nine-step glide, so t = 1/3; by
    // then the vertical share is 13/27 of the way and the horizontal only 4/27.
    scene.Update(2);
    const b2Vec2 target = CarryPosition(scene);
    const b2Vec2 covered = crate->GetPosition() - start;
    EXPECT_NEAR(covered.y / (target.y - start.y), 0.4815f, 1e-4f);
    EXPECT_NEAR(covered.x / (target.x - start.x), 0.1481f, 1e-4f);

    // Six more frames make nine post-steps, so t = 1 and the crate must sit exactly at the carry
    // place.
    scene.Update(6);
    EXPECT_NEAR(crate->GetX(), CarryPosition(scene).x, 1e-3f);
    EXPECT_NEAR(crate->GetY(), CarryPosition(scene).y, 1e-3f);

    // The carry box stands in for the crate: 4 smaller, on the character's
    // head, solid.
    const b2Fixture* box = scene.player->GetCarryBox();
    // Category 1 while a crate is carried; a throw or a refused carry box leaves it at 0, as later
    // tests check.
    EXPECT_EQ(box->GetFilterData().categoryBits, 1);
    const auto* shape = static_cast<const b2PolygonShape*>(box->GetShape());
    // Shapes are in world units divided by 16. Vertices 0 and 2 are opposite corners, so 28 / 16
    // is the crate's 32 less 4. The centroid at 32 / 16 is half the character plus half the crate
    // above the character's centre.
    const float s = 1.0f / 16.0f;
    EXPECT_NEAR(shape->m_vertices[2].x - shape->m_vertices[0].x, 28.0f * s, 1e-5f);
    EXPECT_NEAR(shape->m_centroid.y, 32.0f * s, 1e-5f);

    // Walking, the crate follows exactly.
    scene.input->right = true;
    // Half a second of walking; the crate must still be exactly at the carry place afterwards, not
    // lagging behind.
    scene.Update(30);
    EXPECT_GT(scene.X(), 260.0f);
    EXPECT_NEAR(crate->GetX(), CarryPosition(scene).x, 1e-3f);
    EXPECT_NEAR(crate->GetY(), CarryPosition(scene).y, 1e-3f);
    EXPECT_EQ(scene.Shown(), "") << "the scene's character has no runhold";
}

TEST(CrateCarryTest, OnlyTheFacingCrateWithNothingSolidOnItsUpperFaceIsLifted)
{
    struct Row
    {
        const char* what;
        std::function<void(CrateScene&)> build;
        // Run after loading, before the press.
        std::function<void(CrateScene&)> before;
        // Whether the press must lift the crate; this is checked right after the press and again
        // 30 frames later.
        bool lifted;
    };
    const auto crate = [](CrateScene& scene) { scene.AddCrate(CrateId, 4.0f); };
    // Centre of the crate that AddCrate(CrateId, 4) makes: the character's half width, then the
    // gap of 4, then the crate's half width.
    const float crateX = CrateScene::StartX + 16.0f + 4.0f + 16.0f;
    const Row rows[] = {
        {"facing it", crate, nullptr, true},
        {"facing away", [](CrateScene& scene) { scene.AddCrate(CrateId, -4.0f); }, nullptr, false},
        {"facing it on the left",
         [](CrateScene& scene) { scene.AddCrate(CrateId, -4.0f); },
         [](CrateScene& scene) {
             scene.input->left = true;
             // One frame of left turns the character to face the crate at -4; five idle frames let
             // it stop before the press.
             scene.Update();
             scene.input->left = false;
             scene.Update(5);
         },
         true},
        {"a box on top",
         [&](CrateScene& scene) {
             crate(scene);
             // 100 + 32 is the crate's top here; the 16-high box is centred 8 above it, so it
             // rests on that face.
             scene.AddBox(300, crateX, 100.0f + 32.0f + 8.0f, 16.0f, 16.0f, "Dynamic");
         },
         nullptr, false},
        {"a sensor on top",
         [&](CrateScene& scene) {
             crate(scene);
             // This box's bottom dips 4 into the crate, yet as a physicsDetector it is a sensor
             // and does not stop the lift.
             scene.AddBox(300, crateX, 100.0f + 32.0f + 4.0f, 16.0f, 16.0f, "Static", {{"physicsDetector", "1"}});
         },
         nullptr, true},
        {"not grabbable",
         [](CrateScene& scene) { scene.AddCrate(CrateId, 4.0f, {{"pushable", "1"}}); }, nullptr, false},
        {"in the air", crate,
         [](CrateScene& scene) {
             scene.input->up = true;
             // Five frames into a jump, so the press comes while the character is in the air.
             scene.Update(5);
             scene.input->up = false;
         },
         false},
        // Turned a quarter counter-clockwise, its right face is up.
        {"turned, a box on its right face",
         [&](CrateScene& scene) {
             crate(scene);
             scene.AddBox(300, crateX, 100.0f + 32.0f + 8.0f, 16.0f, 16.0f, "Dynamic");
         },
         [](CrateScene& scene) {
             scene.Object(CrateId)->SetAngle(1.5707964f);
             // Twenty frames let the box settle on the turned crate before the press.
             scene.Update(20);
         },
         false},
        {"turned, nothing on it", crate,
         [](CrateScene& scene) {
             scene.Object(CrateId)->SetAngle(1.5707964f);
             // Without a box, the turned crate is still lifted, just like an upright one.
             scene.Update(20);
         },
         true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A fresh scene per row, so no row's crate or input carries over into the next.
        CrateScene scene;
        row.build(scene);
        scene.Load();
        if (row.before)
            row.before(scene);
        scene.Press();
        EXPECT_EQ(scene.player->IsCarrying(), row.lifted);
        scene.Update(30);
        EXPECT_EQ(scene.player->IsCarrying(), row.lifted) << "the press is not kept for later";
    }
}

TEST(CrateCarryTest, AStandingThrowRisesItsHeightAndComesBackItsDistanceAway)
{
    CrateScene scene;
    scene.AddCrate(CrateId, 4.0f);
    scene.Load();
    // The pick-up glide ends nine post-steps in; twenty frames leave the crate settled on the
    // character.
    scene.Press();
    scene.Update(20);
    App::InstanceEntity* crate = scene.Object(CrateId);
    const b2Vec2 release = crate->GetPosition();

    scene.Press();
    EXPECT_FALSE(scene.player->IsCarrying());
    EXPECT_TRUE(scene.Body(CrateId)->IsEnabled());
    const b2Vec2 v = crate->GetPhysicsComponent()->GetLinearVelocity();
    EXPECT_NEAR(v.x, ThrowX, 0.01f);
    // ThrowY minus one frame of gravity: the throw frame's step has already run on the new
    // velocity.
    EXPECT_NEAR(v.y, ThrowY - StepGravity, 0.01f);
    // The carry box stops colliding once the crate leaves.
    EXPECT_EQ(scene.player->GetCarryBox()->GetFilterData().categoryBits, 0);

    // steps counts frames since release, with the press frame as 1; the loop ends when the crate
    // is back at the height it left from, or after 200 frames.
    float apex = crate->GetY() - release.y;
    int steps = 1;
    while (crate->GetY() > release.y && steps < 200)
    {
        scene.Update();
        ++steps;
        apex = std::max(apex, crate->GetY() - release.y);
    }
    EXPECT_NEAR(apex, 58.0f, 0.5f);
    EXPECT_NEAR(steps, 58, 1);
    // 58 frames at 122.47 / 60 per frame make 118.4; the apex and frame count sit near the 60 and
    // 58.8 frames (0.98 s × 60) of the continuous arc.
    EXPECT_NEAR(crate->GetX() - release.x, 118.4f, 1.0f);
}

TEST(CrateCarryTest, AThrowAddsTheWalkingAndTheRisingSpeedAndWorksInTheAir)
{
    struct Row
    {
        const char* what;
        bool right;
        // Frames of jumping before the throw (0: on the ground).
        int airFrames;
    };
    const Row rows[] = {
        {"walking right", true, 0},
        {"rising", false, 5},
        {"falling", false, 50},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CrateScene scene;
        scene.AddCrate(CrateId, 4.0f);
        scene.Load();
        scene.Press();
        scene.Update(20);
        scene.input->right = row.right;
        // Five frames of walking, or of standing for the two rows that do not walk.
        scene.Update(5);
        if (row.airFrames > 0)
        {
            scene.input->up = true;
            scene.Update();
            scene.input->up = false;
            // Counting the first jumping frame, airFrames frames in the air: at 5 the character is
            // still rising, at 50 it is already falling.
            scene.Update(row.airFrames - 1);
            ASSERT_GT(scene.Height(), 1.0f);
        }
        const b2Vec2 before = scene.Velocity();
        scene.Press();
        ASSERT_FALSE(scene.player->IsCarrying());
        const b2Vec2 v = scene.Object(CrateId)->GetPhysicsComponent()->GetLinearVelocity();
        EXPECT_NEAR(v.x, ThrowX + (row.right ? WalkSpeed : 0.0f), 0.02f);
        // Only an upward speed is added; the falling row's negative speed counts as 0, so its
        // throw equals a standing one.
        EXPECT_NEAR(v.y, ThrowY + std::max(before.y, 0.0f) - StepGravity, 0.02f);
    }
}

TEST(CrateCarryTest, TheCarryBoxLetsGoOnlyOfAHardLandingBelowIt)
{
    // A thin plank the carry box can rest on while the character hangs
    // below it.
    CrateScene scene;
    scene.AddCrate(CrateId, 4.0f);
    // 60 wide and 1 high, centred at 300.5: the plank's top is at 301.
    scene.AddBox(300, 600.0f, 300.5f, 60.0f, 1.0f);
    scene.Load();
    scene.Press();
    scene.Update(20);
    ASSERT_TRUE(scene.player->IsCarrying());
    // The carry box's bottom 18 above the character's centre, 0.5 above
    // the plank's top.
    scene.hero->SetPosition(600.0f, 301.0f - 18.0f + 0.5f);
    // Ten frames let the carry box come to rest on the plank without letting go.
    scene.Update(10);
    ASSERT_TRUE(scene.player->IsCarrying()) << "resting there is gentle";
    b2Contact* contact = CrateScene::TouchingContact(scene.player->GetCarryBox(), scene.Body(300));
    ASSERT_NE(contact, nullptr);

    // An impulse of exactly 20 keeps the crate and 20.01 lets it go, so the limit is strictly
    // above 20.
    scene.PostSolveWith(contact, 20.0f);
    scene.Update();
    EXPECT_TRUE(scene.player->IsCarrying());

    scene.PostSolveWith(contact, 20.01f);
    EXPECT_TRUE(scene.player->IsCarrying()) << "never inside the step";
    // The let-go waits for the step after the post-solve; that step also re-enables the crate's
    // body.
    scene.Update();
    EXPECT_FALSE(scene.player->IsCarrying());
    EXPECT_TRUE(scene.Body(CrateId)->IsEnabled());
}

TEST(CrateCarryTest, DyingLetsGoOfTheCrate)
{
    CrateScene scene;
    scene.AddCrate(CrateId, 4.0f);
    scene.Load();
    scene.Press();
    scene.Update(20);
    // Die drops the crate at once; the body is checked only after the next Update.
    scene.player->Die();
    EXPECT_FALSE(scene.player->IsCarrying());
    EXPECT_EQ(scene.Block(CrateId)->GetCarrier(), nullptr);
    scene.Update();
    EXPECT_TRUE(scene.Body(CrateId)->IsEnabled());
}

namespace
{
    // Warnings of shapes refused for their size.
    int ShapeWarnings(const FenmoorTest::LogCapture& log)
    {
        int count = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            count += entry.level == ZLog::LOG_WARNING && entry.message.find("is not made") != std::string::npos;
        return count;
    }
}

// A crate too small for its face strips (half size 10 or less) has none, and
// one carried though smaller than the carry box's 4 units of shrink gets no
// carry box: inside-out shapes are refused, each body warning once.
TEST(CrateCarryTest, ACrateTooSmallForItsShapesIsCarriedWithoutThem)
{
    CrateScene scene;
    // A 3 x 3 crate on a shelf at the height of the character's reach.
    scene.AddBox(90, CrateScene::StartX + 40.0f, CrateScene::GroundY + 6.0f, 44.0f, 12.0f);
    // The 3-unit crate's bottom rests on the shelf top. Its left edge, at StartX + 18, lies flush
    // with the shelf's edge and 2 past the character's right edge, inside reach.
    scene.AddCrateAt(CrateId, CrateScene::StartX + CrateScene::HeroHalf + 3.5f, CrateScene::GroundY + 13.5f,
                     {{"grabbable", "1"}}, 3.0f);
    FenmoorTest::LogCapture log;
    scene.Load();
    scene.Update(10);
    // A half size of 1.5 is under the strip limit of 10, so loading warns once for the faces.
    EXPECT_EQ(ShapeWarnings(log), 1) << "the crate's faces";
    ASSERT_EQ(scene.player->GetBlockOnFacingSide(), scene.Block(CrateId));

    const b2Fixture* box = scene.player->GetCarryBox();
    const auto* shape = static_cast<const b2PolygonShape*>(box->GetShape());
    // Kept to show that the carry box shape is left as it was after the refusal.
    const b2Vec2 before = shape->m_vertices[2] - shape->m_vertices[0];
    scene.Press();
    scene.Update(10);
    ASSERT_EQ(scene.player->GetCarriedBlock(), scene.Block(CrateId));
    EXPECT_EQ(box->GetFilterData().categoryBits, 0) << "carried without a carry box";
    EXPECT_EQ(shape->m_vertices[2] - shape->m_vertices[0], before) << "not turned inside out";
    // 3 less the 4 units of shrink would be -1 wide, so the carry box is refused with a second
    // warning, given once although ten frames pass.
    EXPECT_EQ(ShapeWarnings(log), 2) << "and the carry box, once";
    // A finite Y shows that carrying without a carry box does not break the character's body.
    EXPECT_TRUE(std::isfinite(scene.hero->GetY()));
}

// A negative reach would turn the grab sensors inside out: there are none,
// and the character grabs nothing.
TEST(CrateCarryTest, ANegativeGrabRangeGivesNoGrabSensors)
{
    DB::Properties player = CrateScene::DefaultJump();
    // Starts from DefaultJump, not Reaching, so -5 is the only grabRange.
    player.push_back({"grabRange", "-5"});
    CrateScene scene(player);
    scene.AddCrate(CrateId, 2.0f);
    FenmoorTest::LogCapture log;
    scene.Load();
    scene.Update(10);
    // The single warning comes from the refused grab sensors.
    EXPECT_EQ(ShapeWarnings(log), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "sensor of half size -5"));
    // With no sensors nothing is facing the character, and the press below lifts nothing.
    EXPECT_EQ(scene.player->GetBlockOnFacingSide(), nullptr);
    scene.Press();
    EXPECT_EQ(scene.player->GetCarriedBlock(), nullptr);
}
