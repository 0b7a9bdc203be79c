#pragma once
#include "Framework/UI/Settings/UiGraphicsSwitchButton.h"

namespace App
{
    // The anti-aliasing button of the graphics options
    // ("UiGraphicsAaModeButton", on objects), labelled "WINDOW_AA_MODE".
    class UiGraphicsAaModeButton : public UiGraphicsSwitchButton
    {
    public:
        UiGraphicsAaModeButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    protected:
        void ReadSetting(ZEngine::IPlatformSupport& platform, bool& value) override;
    };
}
