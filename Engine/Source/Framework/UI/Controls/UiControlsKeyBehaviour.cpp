/*
 * Keeps a text in step with one input binding. Deferred set-up finds the named action through the
 * level's input helper and reads its slot index. It then registers a per-frame update that writes
 * that slot's binding name into the owner's text.
 */
#include "Framework/UI/Controls/UiControlsKeyBehaviour.h"

#include "Framework/Behaviours/InputAction.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Controls/ControlsKeySlot.h"

namespace App
{
    UiControlsKeyBehaviour::UiControlsKeyBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiControlsKeyBehaviour::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        if (InputHelper* input = level->GetComponent<InputHelper>())
        {
            m_Action = input->FindAction(GetStringProperty("key", ""));
            if (m_Action)
                m_Index = ReadControlsKeyIndex(*GetProperties(), *m_Action);
        }
        // The listener is registered even when no action was found, and each update then returns
        // at once.
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false,
                                 static_cast<uint32_t>(GetIntProperty("updateMask", 1)));
    }

    void UiControlsKeyBehaviour::Update(const ZUtil::TimeStep&)
    {
        InstanceEntity* owner = GetOwner();
        TextComponent* text = owner->GetTextComponent();
        // The update is also skipped while the owner is paused, so the shown name can lag behind a
        // change until the owner resumes.
        if (!m_Action || !text || owner->IsEffectivelyPaused(true))
            return;
        text->SetTextDirect(m_Action->GetBindingName(m_Index));
    }
}
