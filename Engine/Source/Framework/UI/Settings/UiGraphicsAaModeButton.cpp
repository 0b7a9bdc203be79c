/*
 * Supplies the anti-aliasing state to the shared on/off button. ReadSetting asks the platform for
 * its current value, and the base class's Refresh stores that as the pending choice.
 */
#include "Framework/UI/Settings/UiGraphicsAaModeButton.h"

#include "Framework/Entities/InstanceEntity.h"
#include "ZEngine/IPlatformSupport.h"

namespace App
{
    UiGraphicsAaModeButton::UiGraphicsAaModeButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : UiGraphicsSwitchButton(runtime, owner, data, "WINDOW_AA_MODE")
    {
    }

    void UiGraphicsAaModeButton::ReadSetting(ZEngine::IPlatformSupport& platform, bool& value)
    {
        platform.GetAntiAliasing(value);
    }
}
