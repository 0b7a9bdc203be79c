#pragma once
#include "Framework/Runtime/Component.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"

#include <box2d/b2_math.h>

#include <cstdint>

class b2Body;
class b2Fixture;
struct b2BodyDef;
struct b2FixtureDef;

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InstanceEntity;
    class LevelPhysicsWorld;
    class LevelRuntime;
    class PrismaticJoint;
    class RevoluteJoint;
    class WeldJoint;

    // An instance's Box2D body, kept in step with the instance: moves, turns,
    // pauses and deaths made by code are pushed into the body; after every
    // physics step the body's position and angle are copied back. The body
    // is built from the instance's physics properties, or is a sensor box the
    // size of the instance, or is one that someone else built (the level's
    // static collision bodies). Everything here speaks world units.
    //
    // Box2D refuses work on a locked world (inside a step): moves and
    // switches are queued by the world until the step ends, a body asked for
    // during a step is built when it ends, and fixtures or joints asked for
    // during a step are refused (null).
    class PhysicsComponent : public Component<InstanceEntity>, public MemObject, public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = -3000;
        static constexpr int32_t BuildOrder = -4000;
        static constexpr int32_t SyncOrder = -1000;

        // One-way platform override (the other body's view of a platform).
        enum OneWayMode : int32_t
        {
            OneWayNormal = 0,
            OneWayAlwaysCollide = 1,
            OneWayNeverCollide = 2,
        };

        // Wraps a body built elsewhere.
        PhysicsComponent(LevelRuntime* runtime, InstanceEntity* entity, b2Body* body);
        // Builds, as a deferred call, a sensor box the size of the entity
        // (detector) or a body from the entity's physics properties.
        PhysicsComponent(LevelRuntime* runtime, InstanceEntity* entity, bool detector);

        b2Body* GetBody() const { return m_Body; }
        // The first-created fixture that is not a sensor, else the first-created
        // fixture, else null.
        b2Fixture* GetMainFixture() const;
        bool IsEnabled() const { return m_Enabled; }
        b2Vec2 GetOffset() const { return m_Offset; }
        b2Vec2 GetHalfSize() const { return m_HalfSize; }
        float GetHalfWidth() const { return m_HalfSize.x; }
        float GetHalfHeight() const { return m_HalfSize.y; }
        float GetRadius() const { return m_Radius; }
        // The box around the main shape, relative to the entity's position.
        struct ShapeBounds
        {
            float left, bottom, right, top;
        };
        ShapeBounds GetShapeBounds() const { return m_ShapeBounds; }
        bool GetFollowAngle() const { return m_FollowAngle; }
        int32_t GetOneWayMode() const { return m_OneWayMode; }

        // Fixtures in body space: friction 0.2, restitution 0, density 0,
        // category 1, mask 0xFFFF. Null without a body or while Box2D steps.
        // Sizes often come from data: a box with a negative or non-finite
        // half size (inside out), a solid box without area and a circle
        // whose radius is not positive are not made (null, with a warning
        // naming the object).
        b2Fixture* AddBoxFixture(const b2Vec2& centre, const b2Vec2& halfSize);
        b2Fixture* AddBoxFixture(const b2Vec2& centre, float halfWidth, float halfHeight);
        b2Fixture* AddBoxFixture(float x, float y, const b2Vec2& halfSize);
        b2Fixture* AddBoxFixture(float x, float y, float halfWidth, float halfHeight);
        b2Fixture* AddBoxSensor(const b2Vec2& centre, const b2Vec2& halfSize);
        b2Fixture* AddBoxSensor(const b2Vec2& centre, float halfWidth, float halfHeight);
        b2Fixture* AddBoxSensor(float x, float y, const b2Vec2& halfSize);
        b2Fixture* AddBoxSensor(float x, float y, float halfWidth, float halfHeight);
        b2Fixture* AddCircleFixture(const b2Vec2& centre, float radius);
        b2Fixture* AddCircleFixture(float x, float y, float radius);
        b2Fixture* AddCircleSensor(const b2Vec2& centre, float radius);
        b2Fixture* AddCircleSensor(float x, float y, float radius);
        // Gives a box fixture of this body a new box in body space, by the
        // rule above; false (the fixture unchanged) when refused.
        bool ReshapeBox(b2Fixture* fixture, const b2Vec2& centre, const b2Vec2& halfSize);

        // Forces and impulses act on dynamic bodies only and wake them. The
        // forms without a point act at the world's origin (and so also turn
        // the body); the ToCenter forms act at the centre of mass.
        void ApplyForce(const b2Vec2& force, const b2Vec2& point);
        void ApplyForce(const b2Vec2& force) { ApplyForce(force, b2Vec2(0.0f, 0.0f)); }
        void ApplyForce(float x, float y) { ApplyForce(b2Vec2(x, y)); }
        void ApplyForceToCenter(const b2Vec2& force);
        void ApplyForceToCenter(float x, float y) { ApplyForceToCenter(b2Vec2(x, y)); }
        void ApplyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point);
        void ApplyLinearImpulse(const b2Vec2& impulse) { ApplyLinearImpulse(impulse, b2Vec2(0.0f, 0.0f)); }
        void ApplyLinearImpulse(float x, float y) { ApplyLinearImpulse(b2Vec2(x, y)); }
        void ApplyLinearImpulseToCenter(const b2Vec2& impulse);
        void ApplyLinearImpulseToCenter(float x, float y) { ApplyLinearImpulseToCenter(b2Vec2(x, y)); }
        void ApplyAcceleration(const b2Vec2& acceleration, const b2Vec2& point);
        void ApplyAccelerationToCenter(const b2Vec2& acceleration);
        void ApplyAccelerationToCenter(float x, float y) { ApplyAccelerationToCenter(b2Vec2(x, y)); }
        void ApplyVelocityChange(const b2Vec2& change, const b2Vec2& point);
        void ApplyVelocityChangeToCenter(const b2Vec2& change);
        void ApplyVelocityChangeToCenter(float x, float y) { ApplyVelocityChangeToCenter(b2Vec2(x, y)); }

        // The body's origin.
        b2Vec2 GetPosition() const;
        float GetPositionX() const { return GetPosition().x; }
        float GetPositionY() const { return GetPosition().y; }
        b2Vec2 GetWorldCenter() const;
        float GetWorldCenterX() const { return GetWorldCenter().x; }
        float GetWorldCenterY() const { return GetWorldCenter().y; }
        // Radians.
        float GetAngle() const;
        b2Vec2 GetLinearVelocity() const;
        b2Vec2 GetLinearVelocityFromWorldPoint(const b2Vec2& point) const;
        b2Vec2 GetLinearVelocityFromLocalPoint(const b2Vec2& point) const;
        // Radians per second.
        float GetAngularVelocity() const;
        // The force gathered since the last step.
        b2Vec2 GetForce() const;
        // Box2D's units.
        float GetTorque() const;
        float GetMass() const;

        void SetEnabled(bool enabled);
        void SetTransform(const b2Vec2& position, float angle);
        void SetPosition(const b2Vec2& position);
        void SetPosition(float x, float y) { SetPosition(b2Vec2(x, y)); }
        void SetPositionX(float x);
        void SetPositionY(float y);
        void SetAngle(float angle);
        // Ignored for static bodies; a non-zero value wakes the body.
        void SetLinearVelocity(const b2Vec2& velocity);
        void SetLinearVelocity(float x, float y) { SetLinearVelocity(b2Vec2(x, y)); }
        void SetAngularVelocity(float velocity);
        void SetGravityScale(float scale);
        void SetFollowAngle(bool follow) { m_FollowAngle = follow; }
        void SetOneWayMode(int32_t mode) { m_OneWayMode = mode; }

        // Joints with this body as body A, anchored at its centre of mass;
        // null when the other component or a body is missing or Box2D steps.
        PrismaticJoint* CreatePrismaticJoint(PhysicsComponent* other, const b2Vec2& axis);
        PrismaticJoint* CreatePrismaticJoint(PhysicsComponent* other, float x, float y)
        {
            return CreatePrismaticJoint(other, b2Vec2(x, y));
        }
        RevoluteJoint* CreateRevoluteJoint(PhysicsComponent* other);
        // To the static level body of this entity's layout; null when none.
        RevoluteJoint* CreateRevoluteJointToLevel();
        WeldJoint* CreateWeldJoint(PhysicsComponent* other);

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

        // Deferred builders, public for the level's own set-up order.
        void CreateBodyFromProperties();
        void CreateDetectorBody();
        void SyncEntityFromBody(const ZUtil::TimeStep& step);
        void OnEntityChanged(uint32_t mask);

        // The record of the saved state: 44 bytes, physics units.
        struct BodyState
        {
            float positionX, positionY;
            float velocityX, velocityY;
            float forceX, forceY;
            float angle;
            float angularVelocity;
            float gravityScale;
            float torque;
            uint8_t active;
            uint8_t padding[3];
        };
        static_assert(sizeof(BodyState) == 44, "the saved body record is 44 bytes");

    private:
        // A box of a code-added fixture or sensor, in world units.
        b2Fixture* AddCodeBox(const b2Vec2& centre, const b2Vec2& halfSize, bool sensor);
        b2Fixture* AddCodeCircle(const b2Vec2& centre, float radius, bool sensor);
        // Whether a code-added box or circle of that size can be made;
        // warns when not.
        bool CheckCodeBox(const b2Vec2& halfSize, bool sensor) const;
        bool CheckCodeCircle(float radius) const;
        PhysicsComponent(LevelRuntime* runtime, InstanceEntity* entity);
        void AddListeners();
        // Creates the body now, or when the running step ends; then builds
        // its fixture.
        void BuildBody(const b2BodyDef& def, const b2FixtureDef* fixture);
        b2Fixture* AddFixture(const b2FixtureDef& def);
        bool ShouldBeActive() const;
        float ToPhysics() const;
        float ToWorld() const;

        LevelRuntime* m_LevelRuntime;
        LevelPhysicsWorld* m_World;
        // A code-added shape was refused and said so.
        mutable bool m_WarnedCodeShape = false;
        b2Body* m_Body = nullptr;
        bool m_Enabled = true;
        b2Vec2 m_Offset{0.0f, 0.0f};
        b2Vec2 m_HalfSize{0.0f, 0.0f};
        float m_Radius = 0.0f;
        bool m_Syncing = false;
        ShapeBounds m_ShapeBounds{0.0f, 0.0f, 0.0f, 0.0f};
        bool m_FollowAngle = true;
        int32_t m_OneWayMode = OneWayNormal;
    };

    // Box2D 2.4.1 gives a dynamic body whose fixtures all have density 0 no
    // mass, and such a body ignores gravity; the game's bodies were made for
    // a Box2D that gave them mass 1. Gives a dynamic body of mass 0 mass 1
    // at its origin, without rotational inertia.
    void GiveMassToMasslessBody(b2Body* body);
}
