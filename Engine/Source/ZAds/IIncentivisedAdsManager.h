#pragma once
#include <cstdint>

namespace ZAds
{
    // Advertisements watched in exchange for rewards, counted until spent.
    class IIncentivisedAdsManager
    {
    public:
        // See IVideoAdsManager::GetSwitch.
        bool GetSwitch() const { return GetIncentivisedSwitch(); }
        void SetSwitch(bool on) { SetIncentivisedSwitch(on); }
        virtual bool CanOfferReward() const = 0;
        virtual bool IsRewardAdReady() const = 0;

        virtual int64_t GetRewardCount() const = 0;
        // Returns the count and sets it to 0.
        virtual int64_t TakeRewardCount() = 0;
        // Subtracts n when at least n rewards are held (compared without
        // sign) and says whether it did.
        virtual bool SpendRewards(int64_t n) = 0;
        virtual void AddReward() = 0;

    protected:
        ~IIncentivisedAdsManager() = default;
        virtual bool GetIncentivisedSwitch() const = 0;
        virtual void SetIncentivisedSwitch(bool on) = 0;
    };
}
