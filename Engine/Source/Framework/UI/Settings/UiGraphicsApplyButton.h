#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

namespace App
{
    class InstanceEntity;
    class LevelRuntime;
    class UiGraphicsAaModeButton;
    class UiGraphicsResolutionButton;
    class UiGraphicsVsyncModeButton;
    class UiGraphicsWindowModeButton;

    // The apply button of the graphics options ("UiGraphicsApplyButton", on
    // objects): a press hands the choices of the level's four graphics
    // option buttons to the platform in one call, which rebuilds the window
    // with them. Without all four, or without a platform, it does nothing.
    class UiGraphicsApplyButton : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiGraphicsApplyButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnButtonActivated() override;

    private:
        void Activate();

        LevelRuntime* m_Level;
        UiGraphicsResolutionButton* m_ResolutionButton = nullptr;
        UiGraphicsWindowModeButton* m_WindowModeButton = nullptr;
        UiGraphicsAaModeButton* m_AaModeButton = nullptr;
        UiGraphicsVsyncModeButton* m_VsyncModeButton = nullptr;
    };
}
