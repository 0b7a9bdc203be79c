#include "Framework/UI/Navigation/UiScreenNavigationBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenManager.h"

namespace App
{
    UiScreenNavigationBehaviour::UiScreenNavigationBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                             SharedBehaviourData* data, int reads)
        : BehaviourComponent(runtime, owner, data), m_Reads(reads)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiScreenNavigationBehaviour::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        m_Manager = level->GetComponent<UiScreenManager>();
        if (m_Reads & ReadsScreen)
        {
            const EntityId id = GetEntityIdProperty("screen");
            m_Screen = id.IsNull() ? nullptr : level->FindEntity<LevelLayoutEntity>(id);
        }
        if (m_Reads & ReadsAnimate)
            m_Animate = GetIntProperty("animate", 1);
        if (m_Reads & ReadsModal)
            m_Modal = GetBoolProperty("modal", false);
    }

    void UiScreenNavigationBehaviour::OnButtonActivated()
    {
        if (!m_Manager)
            return;
        if ((m_Reads & ReadsScreen) && !m_Screen)
            return;
        // The user presses again once the running change has finished.
        if (!m_Manager->IsIdle())
            return;
        MakeRequest(*m_Manager);
    }
}
