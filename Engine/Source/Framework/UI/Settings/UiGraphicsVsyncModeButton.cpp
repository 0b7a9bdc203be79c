/*
 * Supplies the vertical-sync state to the shared on/off button. ReadSetting asks the platform for
 * its current value, which the base class's Refresh stores as the pending choice.
 */
#include "Framework/UI/Settings/UiGraphicsVsyncModeButton.h"

#include "Framework/Entities/InstanceEntity.h"
#include "ZEngine/IPlatformSupport.h"

namespace App
{
    UiGraphicsVsyncModeButton::UiGraphicsVsyncModeButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : UiGraphicsSwitchButton(runtime, owner, data, "WINDOW_VSYNC_MODE")
    {
    }

    void UiGraphicsVsyncModeButton::ReadSetting(ZEngine::IPlatformSupport& platform, bool& value)
    {
        platform.GetVsync(value);
    }
}
