#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

#include <cstdint>
#include <set>
#include <string>

namespace App
{
    class ClassEntity;
    class PhysicsContact;

    // "PhysicsFilter": what an object's body collides with. With
    // "collideWorld" false its fixtures stop colliding with the level's
    // static geometry (the "World" category). "collideObjects" decides every
    // contact of the body with an object whose class is not listed in
    // "exceptionClasses"; contacts with the listed classes get the opposite.
    // Only a non-empty list takes part in contacts at all; objects without a
    // class, the level's ground among them, are never exceptions.
    //
    // It sets up at "activatePriority" (default 1000), after the behaviours
    // that add fixtures at 0 (a character's carry box and grab sensors, a
    // crate's face sensors): those lose the World bit too; fixtures added
    // later keep their own masks.
    class PhysicsFilter : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t DefaultActivatePriority = 1000;
        // The mask bit of the level's static geometry ("World").
        static constexpr uint16_t WorldCategory = 2;

        PhysicsFilter(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        // The classes whose ids the comma-separated property text names, each
        // once; pieces that are no number or name no class are skipped.
        void ReadExceptionClasses(const std::string& key, std::set<ClassEntity*>& classes) const;

        bool GetCollideWorld() const { return m_CollideWorld; }
        bool GetCollideObjects() const { return m_CollideObjects; }
        const std::set<ClassEntity*>& GetExceptionClasses() const { return m_ExceptionClasses; }

    private:
        void Activate();
        void OnPreSolve(PhysicsContact* contact);

        bool m_CollideWorld = true;
        bool m_CollideObjects = true;
        std::set<ClassEntity*> m_ExceptionClasses;
    };
}
