#pragma once
#include "Framework/UI/Settings/UiGraphicsOptionButton.h"
#include "ZEngine/IPlatformSupport.h"

#include <vector>

namespace App
{
    // The screen-resolution button of the graphics options
    // ("UiGraphicsResolutionButton", on objects): the platform's sizes
    // sorted by width, then height; a step goes to the next larger (or
    // smaller) size than the choice, wrapping at the ends, so equal entries
    // are one place and a choice between two entries steps to the nearer
    // one. Shown through the format "WINDOW_RESOLUTION_NATIVE" (the desktop
    // size) or "WINDOW_RESOLUTION", fed width and height. It reads the
    // platform only when its screen shows.
    class UiGraphicsResolutionButton : public UiGraphicsOptionButton
    {
    public:
        using Resolution = ZEngine::IPlatformSupport::Resolution;

        UiGraphicsResolutionButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void Refresh() override;
        void Step(int32_t n) override;
        // The right mouse button steps back, every other source forward.
        void OnButtonActivated(int sourceMask) override;

        Resolution GetResolution() const { return m_Chosen; }
        const std::vector<Resolution>& GetResolutions() const { return m_Resolutions; }

    private:
        void Show();

        std::vector<Resolution> m_Resolutions;
        Resolution m_Chosen{0, 0};
        Resolution m_Native{0, 0};
    };
}
