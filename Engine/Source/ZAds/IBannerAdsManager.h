#pragma once

namespace ZAds
{
    // The two banner slots of an advertising service, each switched on or off.
    class IBannerAdsManager
    {
    public:
        virtual bool GetFirstSwitch() const = 0;
        virtual void SetFirstSwitch(bool on) = 0;
        virtual bool GetSecondSwitch() const = 0;
        virtual void SetSecondSwitch(bool on) = 0;

    protected:
        ~IBannerAdsManager() = default;
    };
}
