#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/IButtonStateListener.h"
#include "ZUtil/Colour.h"

namespace App
{

    // Darkens or fades the button's sprite by state: down and disabled write
    // a grey (not a multiple of the sprite's colour), up writes back the
    // colour the sprite had at set-up with the up alpha.
    class UiButtonShadeBehaviour : public BehaviourComponent<InstanceEntity>, public IButtonStateListener
    {
    public:
        UiButtonShadeBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnButtonUp() override;
        void OnButtonDown() override;
        void OnButtonDisabled() override;
        const ZUtil::Colour<unsigned char>& GetRememberedColour() const { return m_Remembered; }

    private:
        void Activate();

        float m_UpAlpha = 1.0f;
        float m_DownShade = 0.9f;
        float m_DownAlpha = 1.0f;
        float m_DisabledShade = 1.0f;
        float m_DisabledAlpha = 0.5f;
        ZUtil::Colour<unsigned char> m_Remembered = ZUtil::Colour<unsigned char>(0, 0, 0, 0);
    };
}
