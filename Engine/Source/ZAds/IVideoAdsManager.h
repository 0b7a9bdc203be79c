#pragma once

namespace ZAds
{
    // Full-screen video advertisements.
    class IVideoAdsManager
    {
    public:
        // The incentivised part has a switch of the same name; each part keeps
        // its own, so the public names forward to distinct overridable ones.
        bool GetSwitch() const { return GetVideoSwitch(); }
        void SetSwitch(bool on) { SetVideoSwitch(on); }
        virtual void ShowVideoAd() = 0;
        virtual bool IsVideoAdReady() const = 0;

    protected:
        ~IVideoAdsManager() = default;
        virtual bool GetVideoSwitch() const = 0;
        virtual void SetVideoSwitch(bool on) = 0;
    };
}
