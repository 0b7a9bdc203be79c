#pragma once

namespace App
{
    // What an edge panel's layout hears from its container: the panel has
    // fully opened, and it is leaving its fully open place.
    class IUiEdgeScreenObserver
    {
    public:
        virtual ~IUiEdgeScreenObserver() = default;
        virtual void OnEdgeScreenDidShow() = 0;
        virtual void OnEdgeScreenWillHide() = 0;
    };
}
