/*
 * Plays a button's sounds from its state changes and presses. Set-up clears the state and preloads
 * each named sound set. The listener callbacks track whether the button is held and whether an up
 * has been seen, and the press callback plays the pressed sound.
 */
#include "Framework/UI/Buttons/UiButtonSoundBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    UiButtonSoundBehaviour::UiButtonSoundBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiButtonSoundBehaviour::Activate()
    {
        m_Down = false;
        m_Armed = false;
        m_OnDown = GetStringProperty("onDown", "");
        m_OnUp = GetStringProperty("onUp", "");
        m_OnPressed = GetStringProperty("onPressed", "");
        InstanceEntity* owner = GetOwner();
        for (const std::string* name : {&m_OnDown, &m_OnUp, &m_OnPressed})
            if (!name->empty())
                owner->LoadSoundSet(*name);
    }

    void UiButtonSoundBehaviour::Play(const std::string& name)
    {
        if (!name.empty())
            GetOwner()->PlaySound(name, 1.0f, 1.0f);
    }

    // Trace from set-up: the first down is silent and marks the button held, the up then plays
    // onUp and arms it, and the next down plays onDown. Disabled clears both flags.
    void UiButtonSoundBehaviour::OnButtonDown()
    {
        if (m_Armed)
            Play(m_OnDown);
        m_Down = true;
        m_Armed = false;
    }

    void UiButtonSoundBehaviour::OnButtonUp()
    {
        if (m_Down)
            Play(m_OnUp);
        m_Down = false;
        m_Armed = true;
    }

    void UiButtonSoundBehaviour::OnButtonDisabled()
    {
        m_Down = false;
        m_Armed = false;
    }

    void UiButtonSoundBehaviour::OnButtonActivated() { Play(m_OnPressed); }
}
