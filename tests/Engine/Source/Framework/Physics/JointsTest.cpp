// Joints between physics components, anchored at body A's centre of mass and
// read and set in world units.
#include "PhysicsObjectScene.h"
#include "Framework/Physics/Joints.h"

#include <gtest/gtest.h>

namespace
{
    namespace DB = Fenmoor::DataBuilder;
    using FenmoorTest::ObjectScene;

    // A box with no physicsType, named the static floor in the ground tracker's cases, at the
    // origin. The dynamic crate sits 64 units to its right at the same height.
    constexpr uint64_t AnchorId = 1;
    constexpr uint64_t Crate = 2;

    DB::Properties Dynamic() { return {{"physics", "Box"}, {"physicsType", "Dynamic"}}; }

    struct JointScene
    {
        JointScene()
        {
            scene.AddObject(AnchorId, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Box"}});
            scene.AddObject(Crate, 64.0f, 0.0f, 32.0f, 32.0f, Dynamic());
            scene.Load();
        }
        App::PhysicsComponent* CrateBody() { return scene.Component(Crate); }
        App::PhysicsComponent* Anchor() { return scene.Component(AnchorId); }

        ObjectScene scene;
    };
}

TEST(JointsTest, APrismaticJointSlidesAlongItsAxisInWorldUnits)
{
    JointScene j;
    // The joint is made from the crate's component, so the crate becomes body A. The axis (0, 5)
    // is given in any length.
    App::PrismaticJoint* joint = j.CrateBody()->CreatePrismaticJoint(j.Anchor(), 0.0f, 5.0f);
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(joint->GetJoint(), nullptr);
    EXPECT_EQ(joint->GetJoint()->GetBodyA(), j.CrateBody()->GetBody());
    // The axis (0, 5) is divided by its length 5, which gives (0, 1).
    EXPECT_EQ(joint->GetJoint()->GetLocalAxisA(), b2Vec2(0.0f, 1.0f)) << "normalised";
    EXPECT_EQ(joint->GetJoint()->GetAnchorA(), j.CrateBody()->GetBody()->GetWorldCenter());
    EXPECT_FALSE(joint->GetJoint()->GetCollideConnected());

    // The limits are set and read back in world units. Box2D receives them divided by 16, so -32
    // becomes -2 and 16 becomes 1.
    joint->SetLimits(-32.0f, 16.0f);
    joint->EnableLimit(true);
    EXPECT_TRUE(joint->IsLimitEnabled());
    EXPECT_FLOAT_EQ(joint->GetLowerLimit(), -32.0f);
    EXPECT_FLOAT_EQ(joint->GetUpperLimit(), 16.0f);
    EXPECT_FLOAT_EQ(joint->GetJoint()->GetLowerLimit(), -2.0f);
    joint->SetMaxMotorForce(160.0f);
    // The force is scaled in the same way: 160 / 16 = 10 in Box2D, and 160 again when read back
    // through the wrapper.
    EXPECT_FLOAT_EQ(joint->GetJoint()->GetMaxMotorForce(), 10.0f);
    EXPECT_FLOAT_EQ(joint->GetMaxMotorForce(), 160.0f);
    joint->SetMotorSpeed(32.0f);
    // The motor speed is read back unchanged in world units. Setting a speed does not turn the
    // motor on.
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 32.0f);
    EXPECT_FALSE(joint->IsMotorEnabled());

    // Gravity pulls the crate (body A) down the axis until the anchor (body
    // B) stands at the upper limit above it; it never moves sideways.
    j.scene.Update(120);
    EXPECT_NEAR(joint->GetJointTranslation(), 16.0f, 0.05f);
    // With the translation at its upper limit of 16 and the anchor at y = 0, the crate hangs at 0
    // - 16 = -16.
    EXPECT_NEAR(j.scene.Object(Crate)->GetY(), -16.0f, 0.05f);
    EXPECT_NEAR(j.scene.Object(Crate)->GetX(), 64.0f, 1e-3f);
    EXPECT_NEAR(joint->GetJointSpeed(), 0.0f, 0.5f);
    // The limit carries the crate's weight, in world units.
    const float weight = j.CrateBody()->GetMass() * 500.0f;
    EXPECT_NEAR(std::abs(joint->GetReactionForce(60.0f).y), weight, 0.01f * weight);
}

TEST(JointsTest, RevoluteJointsHoldTheCrateAtItsCentre)
{
    JointScene j;
    // The revolute anchor is the crate's centre of mass, so the motor turns the crate in place
    // without moving it.
    App::RevoluteJoint* joint = j.CrateBody()->CreateRevoluteJoint(j.Anchor());
    ASSERT_NE(joint, nullptr);
    joint->SetMaxMotorTorque(1000.0f);
    joint->SetMotorSpeed(2.0f);
    joint->EnableMotor(true);
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_EQ(joint->GetMaxMotorTorque(), 1000.0f);
    EXPECT_EQ(joint->GetMotorSpeed(), 2.0f) << "radians per second, not scaled";
    j.scene.Update(30);
    EXPECT_NEAR(j.scene.Object(Crate)->GetX(), 64.0f, 0.05f);
    EXPECT_NEAR(j.scene.Object(Crate)->GetY(), 0.0f, 0.05f);
    // Turning at 2 radians per second for 30 steps leaves an angle well above 0.1.
    EXPECT_GT(std::abs(j.scene.Object(Crate)->GetAngle()), 0.1f) << "it turns about its centre";
}

TEST(JointsTest, AWeldJointHoldsTheCrateStill)
{
    JointScene j;
    // The weld keeps both position and angle fixed against gravity for 60 steps.
    App::WeldJoint* joint = j.CrateBody()->CreateWeldJoint(j.Anchor());
    ASSERT_NE(joint, nullptr);
    EXPECT_NE(joint->GetJoint(), nullptr);
    j.scene.Update(60);
    EXPECT_NEAR(j.scene.Object(Crate)->GetY(), 0.0f, 0.1f);
    EXPECT_NEAR(j.scene.Object(Crate)->GetAngle(), 0.0f, 0.01f);
}

TEST(JointsTest, ARevoluteJointToTheLevelBodyOfTheObjectsLayout)
{
    ObjectScene scene;
    // A shape whose body id is the main layout's gives that layout a static level body for the
    // crate to be pinned to.
    scene.AddShape(1, ObjectScene::Layout, false, {{-320, -200}, {320, -200}});
    scene.AddObject(Crate, 64.0f, 0.0f, 32.0f, 32.0f, Dynamic());
    scene.Load();
    App::RevoluteJoint* joint = scene.Component(Crate)->CreateRevoluteJointToLevel();
    ASSERT_NE(joint, nullptr);
    // Body B is the level's static body, not another object.
    EXPECT_EQ(joint->GetJoint()->GetBodyB()->GetType(), b2_staticBody);
    scene.Update(60);
    EXPECT_NEAR(scene.Object(Crate)->GetY(), 0.0f, 0.05f) << "pinned, not fallen";

    // Without a level body for its layout there is nothing to join.
    ObjectScene bare;
    // The id 12345 is not the layout's, so the layout gets no level body and the join returns
    // null.
    bare.AddShape(1, 12345, false, {{-320, -200}, {320, -200}});
    bare.AddObject(Crate, 64.0f, 0.0f, 32.0f, 32.0f, Dynamic());
    bare.Load();
    EXPECT_EQ(bare.Component(Crate)->CreateRevoluteJointToLevel(), nullptr);
}

TEST(JointsTest, NoJointWithoutTwoBodies)
{
    ObjectScene scene;
    scene.AddObject(Crate, 64.0f, 0.0f, 32.0f, 32.0f, Dynamic());
    scene.AddObject(3, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Box"}});
    scene.Load();
    App::PhysicsComponent* crate = scene.Component(Crate);
    // A null partner, a component joined to itself, and a null prismatic partner each return null
    // and make no joint.
    EXPECT_EQ(crate->CreateRevoluteJoint(nullptr), nullptr);
    EXPECT_EQ(crate->CreateWeldJoint(crate), nullptr) << "a body cannot be joined to itself";
    EXPECT_EQ(crate->CreatePrismaticJoint(nullptr, 1.0f, 0.0f), nullptr);

    // A component whose body is not built yet.
    App::InstanceEntity* late = scene.level->CreateEmptyInstance(nullptr);
    App::PhysicsComponent* unbuilt = scene.level->CreatePhysicsComponentForBody(late, nullptr);
    EXPECT_EQ(crate->CreateRevoluteJoint(unbuilt), nullptr);
    EXPECT_EQ(unbuilt->CreateRevoluteJoint(crate), nullptr);
    // None of the refused calls left a joint behind in the Box2D world.
    EXPECT_EQ(scene.World().GetJointCount(), 0);
}
