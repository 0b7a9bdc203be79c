#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

#include <cstdint>

namespace App
{
    class InstanceEntity;

    // Keeps an object for the Metal renderer only ("OnlyOnMetalBehaviour",
    // on objects). The game draws through OpenGL, so an object whose
    // behaviour leaves "onlyOnMetal" set (the default) is killed and hidden
    // once the level is built, before behaviours of the usual order start.
    class OnlyOnMetalBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t ActivateOrder = -1000;

        OnlyOnMetalBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        bool Applies() const { return m_Applies; }
        bool IsTestedOnPC() const { return m_TestOnPC; }

    private:
        void Activate();

        bool m_OnlyOnMetal = true;
        bool m_Applies = false;
        // Read and kept; nothing on the desktop consults it.
        bool m_TestOnPC = true;
    };
}
