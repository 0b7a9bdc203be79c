#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Toggles/IUiToggleButtonListener.h"

#include <string>

namespace App
{
    class InstanceEntity;

    // Plays "onToggledOn" or "onToggledOff" (sound-set names, empty: none)
    // for each switch its object's toggle button asks for
    // ("UiToggleButtonSoundBehaviour", on objects).
    class UiToggleButtonSoundBehaviour : public BehaviourComponent<InstanceEntity>, public IUiToggleButtonListener
    {
    public:
        UiToggleButtonSoundBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnToggledOn() override;
        void OnToggledOff() override;

    private:
        void Activate();
        void Play(const std::string& name);

        std::string m_OnSound;
        std::string m_OffSound;
    };
}
