#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/IButtonStateListener.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

#include <string>

namespace App
{

    // Sounds of a button: "onDown" when it goes down after an up (so the
    // first down after set-up or after being disabled is silent unless an up
    // came first), "onUp" when it comes up from down, "onPressed" on each
    // completed press of an ordinary button.
    class UiButtonSoundBehaviour : public BehaviourComponent<InstanceEntity>,
                                   public IButtonStateListener,
                                   public IUiButtonResponder
    {
    public:
        UiButtonSoundBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnButtonUp() override;
        void OnButtonDown() override;
        void OnButtonDisabled() override;
        using IUiButtonResponder::OnButtonActivated;
        void OnButtonActivated() override;

    private:
        void Activate();
        void Play(const std::string& name);

        std::string m_OnDown;
        std::string m_OnUp;
        std::string m_OnPressed;
        bool m_Down = false;
        bool m_Armed = false;
    };
}
