/*
 * Plays a configured sound set whenever its object's toggle button reports a switch request, in
 * either direction, whether or not the setting changed.
 */
#include "Framework/UI/Toggles/UiToggleButtonSoundBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    UiToggleButtonSoundBehaviour::UiToggleButtonSoundBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                               SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiToggleButtonSoundBehaviour::Activate()
    {
        m_OnSound = GetStringProperty("onToggledOn", "");
        m_OffSound = GetStringProperty("onToggledOff", "");
        // Both names are loaded at activation, before any press asks to play them.
        GetOwner()->LoadSoundSet(m_OnSound);
        GetOwner()->LoadSoundSet(m_OffSound);
    }

    void UiToggleButtonSoundBehaviour::OnToggledOn() { Play(m_OnSound); }

    void UiToggleButtonSoundBehaviour::OnToggledOff() { Play(m_OffSound); }

    void UiToggleButtonSoundBehaviour::Play(const std::string& name)
    {
        // An empty name, the property's default, plays nothing.
        if (!name.empty())
            GetOwner()->PlaySound(name, 1.0f, 1.0f);
    }
}
