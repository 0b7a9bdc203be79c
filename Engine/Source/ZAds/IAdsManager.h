#pragma once
#include "ZAds/IBannerAdsManager.h"
#include "ZAds/IIncentivisedAdsManager.h"
#include "ZAds/IVideoAdsManager.h"

#include <memory>
#include <string>

namespace ZEngine { class Application; }

namespace ZAds
{
    // The advertising service: banners, video and incentivised ads. Reach
    // the video and incentivised switches through their part interfaces.
    class IAdsManager : public IBannerAdsManager, public IVideoAdsManager, public IIncentivisedAdsManager
    {
    public:
        virtual ~IAdsManager() = default;
        virtual std::string GetName() const = 0;
        virtual void RefreshBanners() = 0;
    };

    // The application is not used.
    std::unique_ptr<IAdsManager> CreateAdsManager(ZEngine::Application* application);
}
