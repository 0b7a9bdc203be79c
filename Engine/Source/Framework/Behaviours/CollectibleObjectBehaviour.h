#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

#include <cstdint>
#include <vector>

namespace App
{
    class ICollectibleObjectDelegate;
    class InstanceEntity;
    class LevelRuntime;
    class PhysicsContact;

    // A pick-up ("CollectibleObjectBehaviour", on objects): when an object of
    // a collector class touches it, it is collected once, right after the
    // physics sub-step: the delegates on the object are told, a shared effect
    // object bursts its particles where it was, and it dies. It never
    // collides with anything; its contacts still begin and end.
    class CollectibleObjectBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t CollectOrder = -1;

        CollectibleObjectBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void Collect(InstanceEntity* collector);
        void AddDelegate(ICollectibleObjectDelegate* delegate) { m_Delegates.push_back(delegate); }
        void Revive();
        InstanceEntity* GetEffect() const { return m_Effect; }

    private:
        void Activate();
        void OnCollectorContact(PhysicsContact* contact);

        LevelRuntime* m_Level;
        std::vector<ICollectibleObjectDelegate*> m_Delegates;
        InstanceEntity* m_Effect = nullptr;
    };
}
