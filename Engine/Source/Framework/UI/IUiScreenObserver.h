#pragma once

namespace App
{
    // A component of a screen (its layout, a layer of it, or an object on
    // one of those layers) that wants to hear when the screen shows and
    // hides. The screen behaviour collects its observers once, at its
    // activation; every slot does nothing unless overridden.
    class IUiScreenObserver
    {
    public:
        virtual ~IUiScreenObserver() = default;
        // The screen starts to show.
        virtual void OnScreenWillShow() {}
        // The screen is shown: its transition has ended, or there was none.
        virtual void OnScreenDidShow() {}
        // The screen starts to hide.
        virtual void OnScreenWillHide() {}
        // The screen is hidden.
        virtual void OnScreenDidHide() {}
    };
}
