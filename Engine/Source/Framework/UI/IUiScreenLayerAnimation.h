#pragma once

namespace App
{
    // A component of a screen's layout or of one of its layers that animates
    // the screen in and out when the screen manager uses the screens' own
    // transition (type -1). The transition drives it: the durations at its
    // start, then Begin, an Update per frame with the progress from 0 to 1,
    // then End. An Update may raise the progress to make the transition jump
    // ahead; lowering it has no effect.
    class IUiScreenLayerAnimation
    {
    public:
        static constexpr float DefaultDuration = 0.25f;

        virtual ~IUiScreenLayerAnimation() = default;
        virtual float GetShowDuration() { return DefaultDuration; }
        virtual void BeginShow() = 0;
        virtual void UpdateShow(float& progress) = 0;
        virtual void EndShow() = 0;
        virtual float GetHideDuration() { return DefaultDuration; }
        virtual void BeginHide() = 0;
        virtual void UpdateHide(float& progress) = 0;
        virtual void EndHide() = 0;
    };
}
