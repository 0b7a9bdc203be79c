#pragma once

namespace App
{
    // Hears every switch a toggle button asks of its responder (on the same
    // object), whether or not the responder switched: a sound, say.
    class IUiToggleButtonListener
    {
    public:
        virtual ~IUiToggleButtonListener() = default;
        virtual void OnToggledOn() = 0;
        virtual void OnToggledOff() = 0;
    };
}
