#pragma once
#include "Framework/UI/Settings/UiGraphicsOptionButton.h"

#include <string>
#include <vector>

namespace App
{
    // The window-mode button of the graphics options
    // ("UiGraphicsWindowModeButton", on objects): the platform's mode names
    // sorted as text, stepped through like the resolutions; the chosen name
    // is a string-library key and is shown localised.
    class UiGraphicsWindowModeButton : public UiGraphicsOptionButton
    {
    public:
        UiGraphicsWindowModeButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void Refresh() override;
        void Step(int32_t n) override;
        // The right mouse button steps back, every other source forward.
        void OnButtonActivated(int sourceMask) override;

        std::string GetModeName() const { return m_Chosen; }
        const std::vector<std::string>& GetModes() const { return m_Modes; }

    private:
        std::vector<std::string> m_Modes;
        std::string m_Chosen;
    };
}
