#pragma once
#include "Framework/UI/Buttons/UiButtonBase.h"

#include <vector>

namespace App
{
    class AnimationInstance;
    class IUiButtonResponder;

    // The ordinary push button of every menu: its three looks come from the
    // owner's "up", "down" and "disabled" animations and its text's alpha,
    // and each completed press goes to every responder on the owner, in
    // component order.
    class UiButtonBehaviour : public UiButtonBase
    {
    public:
        UiButtonBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);
        ~UiButtonBehaviour() override;

    protected:
        void ShowUpState() override;
        void ShowDownState() override;
        void ShowDisabledState() override;
        void OnPressed(int sourceMask) override;

    private:
        void Activate();
        void Show(AnimationInstance* animation, float textAlpha);

        std::vector<IUiButtonResponder*> m_Responders;
        AnimationInstance* m_UpAnimation = nullptr;
        AnimationInstance* m_DownAnimation = nullptr;
        AnimationInstance* m_DisabledAnimation = nullptr;
        bool m_NoDownVisuals = false;
        bool m_NoDisabledVisuals = false;
        bool m_ChangeTextAlpha = true;
    };
}
