#pragma once

namespace App
{
    // Hears every completed press of the ordinary button on the same object:
    // what the button does (push a screen, change a setting, play a sound).
    // Most responders care only that a press happened; one that cares where
    // it came from overrides the masked form.
    class IUiButtonResponder
    {
    public:
        // Bits of the source mask, combined with OR.
        static constexpr int SourceLeftMouse = 0x2;
        static constexpr int SourceRightMouse = 0x4;
        // Any other pointer: a touch.
        static constexpr int SourceOtherPointer = 0x8;
        // A shortcut action, or "accept" on the focused button.
        static constexpr int SourceAction = 0x10;

        virtual ~IUiButtonResponder() = default;
        virtual void OnButtonActivated() {}
        virtual void OnButtonActivated(int sourceMask)
        {
            static_cast<void>(sourceMask);
            OnButtonActivated();
        }
    };
}
