// Squash and stretch: factors whose product is one, applied to the half
// size or the scale recorded when the level was built, or to the owner's
// child transform.
#include "GeneralBehaviourScene.h"

#include "Framework/Behaviours/ChildTransformBehaviour.h"
#include "Framework/Behaviours/SquashStretchBehaviour.h"

#include <gtest/gtest.h>

using App::SquashStretchBehaviour;
namespace DB = Fenmoor::DataBuilder;
using GeneralTest::Behaviour;
using GeneralTest::Scene;

namespace
{
    // A 20 x 40 object (half size (10, 20)) at scale (1, 1).
    struct SquashScene : Scene
    {
        // The squash behaviour always comes first in the owner's behaviour list; any extra records
        // passed in, such as a child transform, follow it.
        explicit SquashScene(std::vector<DB::BehaviourRecord> more = {}) : Scene(false)
        {
            // Object 5 is there only to be the parent that the child-transform case names by id.
            AddObject(5, 0, 0.0f, 0.0f, 10.0f, 10.0f);
            more.insert(more.begin(), Behaviour(2, "SquashStretchBehaviour"));
            AddObject(1, 0, 0.0f, 0.0f, 20.0f, 40.0f, {}, std::move(more));
            // Loading runs the behaviour's set-up, which records the half size (10, 20) and the
            // scale (1, 1) that every later factor is applied to.
            Load();
            owner = Object(1);
            squash = owner->FindComponent<SquashStretchBehaviour>();
        }
        App::InstanceEntity* owner = nullptr;
        SquashStretchBehaviour* squash = nullptr;
    };
}

TEST(SquashStretchBehaviourTest, FactorsDeformTheHalfSizeRecordedAtSetUp)
{
    struct Step
    {
        bool squash;
        float k;
        float x, y;
        float halfWidth, halfHeight;
    };
    // Each row sets one factor and expects the pair whose product is one. Squash 2 gives squash 2
    // and stretch 0.5, so the half size is (10 × 2, 20 × 0.5) = (20, 10). A zero factor sets both
    // to zero instead of dividing by it.
    const Step steps[] = {
        {true, 2.0f, 2.0f, 0.5f, 20.0f, 10.0f},
        {false, 2.0f, 0.5f, 2.0f, 5.0f, 40.0f},
        {false, 0.5f, 2.0f, 0.5f, 20.0f, 10.0f},
        {true, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {false, -0.0f, 0.0f, -0.0f, 0.0f, 0.0f},
        {true, 4.0f, 4.0f, 0.25f, 40.0f, 5.0f},
    };
    SquashScene scene;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.squash ? "squash " : "stretch ") + std::to_string(step.k));
        if (step.squash)
            scene.squash->SetSquash(step.k);
        else
            scene.squash->SetStretch(step.k);
        EXPECT_FLOAT_EQ(scene.squash->GetSquash(), step.x);
        EXPECT_FLOAT_EQ(scene.squash->GetStretch(), step.y);
        // Sizes are worked out from the recorded (10, 20), not from the present size. After the
        // zero row shrinks the object to nothing, squash 4 still gives (40, 5).
        EXPECT_FLOAT_EQ(scene.owner->GetHalfWidth(), step.halfWidth);
        EXPECT_FLOAT_EQ(scene.owner->GetHalfHeight(), step.halfHeight);
    }
    // The same factor again applies nothing: a size set in between stays.
    scene.owner->SetHalfSize(3.0f, 3.0f);
    // 4 is the factor already in force from the last row.
    scene.squash->SetSquash(4.0f);
    EXPECT_EQ(scene.owner->GetHalfSize(), b2Vec2(3.0f, 3.0f));
}

TEST(SquashStretchBehaviourTest, ScaleModeDeformsTheScaleOrTheChildTransformsLocalScale)
{
    SquashScene plain;
    plain.owner->SetScale(2.0f, 2.0f);
    // Switching the mode on its own leaves the scale untouched.
    plain.squash->SetMode(SquashStretchBehaviour::ScaleMode);
    EXPECT_EQ(plain.owner->GetScale(), b2Vec2(2.0f, 2.0f));
    // Relative to the scale recorded at set-up, not the present one.
    plain.squash->SetSquash(2.0f);
    EXPECT_EQ(plain.owner->GetScale(), b2Vec2(2.0f, 0.5f));
    EXPECT_EQ(plain.owner->GetHalfSize(), b2Vec2(10.0f, 20.0f));
    // Under mode 7 a new factor no longer changes the scale.
    plain.squash->SetMode(7);
    plain.squash->SetSquash(3.0f);
    EXPECT_EQ(plain.owner->GetScale(), b2Vec2(2.0f, 0.5f));

    // Here the owner's scale is the parent's (3, 3) times the child transform's local scale.
    // Stretch 2 therefore lands on the local scale as (0.5, 2), and the owner shows (1.5, 6).
    SquashScene child({Behaviour(3, "ChildTransformBehaviour", {{"parent", "5"}})});
    auto* transform = child.owner->FindComponent<App::ChildTransformBehaviour>();
    App::InstanceEntity* parent = child.Object(5);
    parent->SetScale(3.0f, 3.0f);
    child.squash->SetMode(SquashStretchBehaviour::ScaleMode);
    child.squash->SetStretch(2.0f);
    EXPECT_EQ(transform->GetLocalScale(), b2Vec2(0.5f, 2.0f));
    EXPECT_EQ(child.owner->GetScale(), b2Vec2(1.5f, 6.0f));
}

TEST(SquashStretchBehaviourTest, ASetterBeforeTheSetUpDeformsFromOne)
{
    Scene scene(false);
    scene.AddObject(1, 0, 0.0f, 0.0f, 20.0f, 40.0f);
    scene.Load();
    App::InstanceEntity* owner = scene.Object(1);
    // This behaviour is built by hand after Load, so its set-up never ran and nothing was
    // recorded. The factors apply to (1, 1): squash 2 gives a half size of (2, 0.5), not (20, 10).
    auto* squash = new SquashStretchBehaviour(scene.level.get(), owner, nullptr);
    squash->SetSquash(2.0f);
    EXPECT_EQ(owner->GetHalfSize(), b2Vec2(2.0f, 0.5f));
}
