#pragma once

namespace App
{
    // A component of a screen (its layout, a layer of it, or an object on
    // one of those layers) told when a transition starts or finishes moving
    // the screen out or in. Looked up afresh at each notification, so a
    // component made after the screen's activation hears them too.
    class IUiScreenTransitionListener
    {
    public:
        virtual ~IUiScreenTransitionListener() = default;
        virtual void OnTransitionOutStarted() {}
        virtual void OnTransitionOutFinished() {}
        virtual void OnTransitionInStarted() {}
        virtual void OnTransitionInFinished() {}
    };
}
