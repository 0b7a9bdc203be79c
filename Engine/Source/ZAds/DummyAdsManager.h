/*
 * Declares the ad manager used when nothing is shown: each switch is a plain field that is read
 * and written back, and no ad ever reports itself ready.
 */
#pragma once
#include "ZAds/IAdsManager.h"

namespace ZAds
{
    // The PC has no advertising: the switches and the reward count are kept
    // for the run and nothing is ever shown.
    class DummyAdsManager : public IAdsManager
    {
    public:
        bool GetFirstSwitch() const override { return m_FirstBanner; }
        void SetFirstSwitch(bool on) override { m_FirstBanner = on; }
        bool GetSecondSwitch() const override { return m_SecondBanner; }
        void SetSecondSwitch(bool on) override { m_SecondBanner = on; }

        std::string GetName() const override { return "Dummy"; }
        void RefreshBanners() override {}

        void ShowVideoAd() override {}
        bool IsVideoAdReady() const override { return false; }

        // Rewards are offered although no reward ad is ever ready, so the count grows only through
        // AddReward.
        bool CanOfferReward() const override { return true; }
        bool IsRewardAdReady() const override { return false; }
        int64_t GetRewardCount() const override { return m_RewardCount; }
        int64_t TakeRewardCount() override;
        bool SpendRewards(int64_t n) override;
        void AddReward() override;

    protected:
        // These back the GetSwitch and SetSwitch of the video and incentivised parts, each with
        // its own field, so switching one leaves the other unchanged.
        bool GetVideoSwitch() const override { return m_Video; }
        void SetVideoSwitch(bool on) override { m_Video = on; }
        bool GetIncentivisedSwitch() const override { return m_Incentivised; }
        void SetIncentivisedSwitch(bool on) override { m_Incentivised = on; }

    private:
        bool m_FirstBanner = false;
        bool m_SecondBanner = false;
        bool m_Video = false;
        bool m_Incentivised = false;
        int64_t m_RewardCount = 0;
    };
}
