#pragma once
#include "Framework/UI/Settings/UiGraphicsSwitchButton.h"

namespace App
{
    // The vertical-sync button of the graphics options
    // ("UiGraphicsVsyncModeButton", on objects), labelled "WINDOW_VSYNC_MODE".
    class UiGraphicsVsyncModeButton : public UiGraphicsSwitchButton
    {
    public:
        UiGraphicsVsyncModeButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    protected:
        void ReadSetting(ZEngine::IPlatformSupport& platform, bool& value) override;
    };
}
