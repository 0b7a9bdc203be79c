/*
 * Calls the subclass's Refresh on every update, once the deferred Activate has registered the
 * listener. Updates are skipped while the owner is paused or the screen manager reports it is not
 * idle.
 */
#include "Framework/UI/Refresh/SimpleRefreshBehaviour.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenManager.h"

namespace App
{
    SimpleRefreshBehaviour::SimpleRefreshBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                   SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // The activation priority is fixed at 0 here, with no "activatePriority" property.
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, 0);
    }

    void SimpleRefreshBehaviour::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
        m_ScreenManager = level->GetComponent<UiScreenManager>();
    }

    void SimpleRefreshBehaviour::Update(const ZUtil::TimeStep&)
    {
        if (GetOwner()->IsEffectivelyPaused(true))
            return;
        // With no screen manager, only the pause test holds Refresh back.
        if (m_ScreenManager && !m_ScreenManager->IsIdle())
            return;
        Refresh();
    }
}
