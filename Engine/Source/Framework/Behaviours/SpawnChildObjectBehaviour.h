#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // Makes one object of "childClass" next to its owner once the level is
    // built ("SpawnChildObjectBehaviour", on objects) and has it follow the
    // owner's position, scale, angle, visibility and life, each frame at
    // 2000 or, for the transform, through the child's child transform. The
    // level owns the child; it stays when the behaviour goes.
    class SpawnChildObjectBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t ActivateOrder = -2000;
        static constexpr int32_t UpdateOrder = 2000;

        SpawnChildObjectBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        // Makes the child, once whatever comes of it.
        void Spawn();
        // The child, made now when the spawn has not run; null when none
        // was made.
        InstanceEntity* GetChild();
        std::string GetChildName() const { return GetStringProperty("childName", std::string()); }
        bool HasUpdateListener() const { return m_Listening; }

        // Lookups over the spawners of parent, in component order, by exact
        // child name (each may spawn now through GetChild).
        static InstanceEntity* FindChild(InstanceEntity* parent, const std::string& name);
        static InstanceEntity* FindChildRecursive(InstanceEntity* parent, const std::string& name);
        static void FindChildren(InstanceEntity* parent, const std::string& name, std::vector<InstanceEntity*>& out);

    private:
        // Whether this spawner's data already spawned one of the objects
        // this spawner's owner descends from: spawning again would repeat
        // for ever.
        bool IsInOwnAncestry() const;
        void Activate();
        void ReadProperties();
        void Update();

        LevelRuntime* m_Level;
        // The spawner whose spawn made this spawner's owner; null for an
        // owner the level file placed.
        SpawnChildObjectBehaviour* m_SpawnedBy = nullptr;
        bool m_PropertiesRead = false;
        bool m_Spawned = false;
        bool m_Listening = false;
        InstanceEntity* m_Child = nullptr;
        float m_XOffset = 0.0f;
        float m_YOffset = 0.0f;
        int32_t m_ZOffset = 0;
        bool m_FollowPosition = true;
        bool m_FollowScale = false;
        bool m_FollowAngle = true;
        bool m_FollowVisible = false;
        bool m_FollowAlive = false;
        bool m_UseChildTransformBehaviour = false;
    };
}
