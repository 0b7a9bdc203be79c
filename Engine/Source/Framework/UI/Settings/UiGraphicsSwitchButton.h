#pragma once
#include "Framework/UI/Settings/UiGraphicsOptionButton.h"

#include <string>

namespace App
{
    // An on/off button of the graphics options (anti-aliasing, vertical
    // sync): any step flips the choice once, and it is shown through the
    // format "PC_TOGGLE_OPTION" fed the localised label, the localised "ON"
    // or "OFF" and a colour markup (blue for on, red for off). Off until the
    // platform first reports the setting.
    class UiGraphicsSwitchButton : public UiGraphicsOptionButton
    {
    public:
        static constexpr const char* OnColour = "|009ddc|";
        static constexpr const char* OffColour = "|e03a3e|";

        UiGraphicsSwitchButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data,
                               const char* labelKey);

        void Refresh() override;
        void Step(int32_t n) override;
        // Every source flips it.
        void OnButtonActivated() override { Step(1); }

        bool GetValue() const { return m_Value; }

    protected:
        // The platform's current setting.
        virtual void ReadSetting(ZEngine::IPlatformSupport& platform, bool& value) = 0;

    private:
        const char* m_LabelKey;
        bool m_Value = false;
    };
}
