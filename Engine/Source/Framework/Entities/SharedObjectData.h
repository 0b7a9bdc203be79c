#pragma once
#include "Framework/EntityId.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/MemObject.h"

#include <string>
#include <vector>

namespace App
{
    class SharedBehaviourData;

    // The read-only description of an object, shared by a project's class
    // and every object placed from it: class, built-in component type,
    // animation set, angle and attached behaviours.
    class SharedObjectData : public MemObject
    {
    public:
        SharedObjectData(Runtime* runtime, ZUtil::BinaryReader& reader);

        EntityId GetId() const { return m_Id; }
        const PropertySet* GetProperties() const { return &m_Properties; }
        EntityId GetClassId() const { return m_ClassId; }
        // Selects the built-in component of placed objects (1 sprite, 3 text,
        // 4 camera, 5 particle effect, 6 physics, 7 actlet matrix).
        EntityId GetTypeId() const { return m_TypeId; }
        // The lo-fi name when there is one and the application runs in low
        // fidelity.
        std::string GetAnimationSetName() const;
        int32_t GetUnusedValue() const { return m_UnusedValue; }
        // Radians (the data gives degrees).
        float GetAngle() const { return m_AngleDegrees * 0.017453292f; }
        // In file order; the runtime owns them.
        const std::vector<SharedBehaviourData*>& GetBehaviourData() const { return m_Behaviours; }

    private:
        Runtime* m_Runtime;
        EntityId m_Id;
        PropertySet m_Properties;
        EntityId m_ClassId;
        EntityId m_TypeId;
        std::string m_AnimationSetName;
        std::string m_LoFiAnimationSetName;
        int32_t m_UnusedValue = 0;
        float m_AngleDegrees = 0.0f;
        std::vector<SharedBehaviourData*> m_Behaviours;
    };
}
