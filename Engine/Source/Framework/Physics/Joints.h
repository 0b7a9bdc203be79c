/*
 * Wraps Box2D joints of three kinds so callers work in world units. Prismatic lengths, speeds and
 * forces are multiplied by the world's physics-to-world scale on the way out and divided by it on
 * the way in. Revolute values pass through unchanged, and the weld wrapper adds nothing. Every
 * method dereferences m_Joint, so each one needs a joint of the wrapper's own kind.
 */
#pragma once
#include "Framework/Runtime/MemObject.h"

#include <box2d/b2_joint.h>
#include <box2d/b2_math.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>

namespace App
{
    class LevelRuntime;

    // A Box2D joint seen in world units. The wrapper belongs to the level;
    // the joint itself belongs to the world and goes with it.
    template <class T>
    class Joint : public MemObject
    {
    public:
        // Null inside when the joint is of another kind.
        Joint(LevelRuntime* runtime, b2Joint* joint);

        // Raw access for the Box2D calls that are not wrapped. The values it gives are in physics
        // units.
        T* GetJoint() const { return m_Joint; }

    protected:
        // World units per physics unit.
        float Scale() const;

        // Read on every call, so a conversion always uses the world's current scale.
        LevelRuntime* m_Runtime;
        T* m_Joint;
    };

    // Example with scale 16: a translation of 2 physics units reads as 32. SetLimits(-32, 32)
    // stores -2 to 2.
    class PrismaticJoint : public Joint<b2PrismaticJoint>
    {
    public:
        using Joint::Joint;

        void EnableLimit(bool enable) { m_Joint->EnableLimit(enable); }
        bool IsLimitEnabled() const { return m_Joint->IsLimitEnabled(); }
        void EnableMotor(bool enable) { m_Joint->EnableMotor(enable); }
        bool IsMotorEnabled() const { return m_Joint->IsMotorEnabled(); }
        float GetJointTranslation() const { return m_Joint->GetJointTranslation() * Scale(); }
        float GetJointSpeed() const { return m_Joint->GetJointSpeed() * Scale(); }
        float GetLowerLimit() const { return m_Joint->GetLowerLimit() * Scale(); }
        float GetUpperLimit() const { return m_Joint->GetUpperLimit() * Scale(); }
        // Both bounds are divided by the same scale, so their order is kept for any positive
        // scale.
        void SetLimits(float lower, float upper) { m_Joint->SetLimits(lower / Scale(), upper / Scale()); }
        float GetMotorSpeed() const { return m_Joint->GetMotorSpeed() * Scale(); }
        void SetMotorSpeed(float speed) { m_Joint->SetMotorSpeed(speed / Scale()); }
        float GetMaxMotorForce() const { return m_Joint->GetMaxMotorForce() * Scale(); }
        void SetMaxMotorForce(float force) { m_Joint->SetMaxMotorForce(force / Scale()); }
        // inverseStep is the inverse of the step's time, as Box2D takes it.
        float GetMotorForce(float inverseStep) const { return m_Joint->GetMotorForce(inverseStep) * Scale(); }
        // The vector is scaled in both components.
        b2Vec2 GetReactionForce(float inverseStep) const { return Scale() * m_Joint->GetReactionForce(inverseStep); }
    };

    // Angles and angular speeds are not scaled.
    class RevoluteJoint : public Joint<b2RevoluteJoint>
    {
    public:
        using Joint::Joint;

        void EnableMotor(bool enable) { m_Joint->EnableMotor(enable); }
        bool IsMotorEnabled() const { return m_Joint->IsMotorEnabled(); }
        // Radians per second, as Box2D holds them.
        float GetMotorSpeed() const { return m_Joint->GetMotorSpeed(); }
        void SetMotorSpeed(float speed) { m_Joint->SetMotorSpeed(speed); }
        float GetMaxMotorTorque() const { return m_Joint->GetMaxMotorTorque(); }
        void SetMaxMotorTorque(float torque) { m_Joint->SetMaxMotorTorque(torque); }
    };

    // Adds no members: only ownership and GetJoint.
    class WeldJoint : public Joint<b2WeldJoint>
    {
    public:
        using Joint::Joint;
    };

    // Defined once in Joints.cpp, so including files do not instantiate these themselves.
    extern template class Joint<b2PrismaticJoint>;
    extern template class Joint<b2RevoluteJoint>;
    extern template class Joint<b2WeldJoint>;
}
