#pragma once

namespace App
{
    // Hears every visual state change of the button on the same object (the
    // feedback behaviours: scale, shade, sound). The button collects its
    // listeners once, when it is set up, in the object's component order.
    class IButtonStateListener
    {
    public:
        virtual ~IButtonStateListener() = default;
        virtual void OnButtonUp() = 0;
        virtual void OnButtonDown() = 0;
        virtual void OnButtonDisabled() = 0;
    };
}
