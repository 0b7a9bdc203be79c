/*
 * In a level runtime, the constructor schedules Activate at ActivateOrder. Activate reads the two
 * flags and, when "onlyOnMetal" holds, kills and hides the owner.
 */
#include "Framework/Behaviours/OnlyOnMetalBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    OnlyOnMetalBehaviour::OnlyOnMetalBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, ActivateOrder);
    }

    void OnlyOnMetalBehaviour::Activate()
    {
        m_OnlyOnMetal = GetBoolProperty("onlyOnMetal", true);
        m_TestOnPC = GetBoolProperty("testOnPC", true);
        // OpenGL is the only renderer here, never Metal.
        m_Applies = m_OnlyOnMetal;
        // With "onlyOnMetal" false, the owner is left untouched and Applies() reports false.
        if (!m_Applies)
            return;
        GetOwner()->SetAlive(false);
        GetOwner()->SetVisible(false);
    }
}
