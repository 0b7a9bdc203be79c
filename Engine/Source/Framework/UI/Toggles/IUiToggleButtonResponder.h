#pragma once

namespace App
{
    // The setting a toggle button switches (sound, music, cloud sync, a tab):
    // it owns the truth, the button only shows what IsOn reports. A toggle
    // asks the first of these on its object.
    class IUiToggleButtonResponder
    {
    public:
        virtual ~IUiToggleButtonResponder() = default;
        virtual bool IsOn() = 0;
        // Asked to switch on or off; it may refuse.
        virtual void OnToggledOn() = 0;
        virtual void OnToggledOff() = 0;
    };
}
