/*
 * Tests the ads manager made by ZAds::CreateAdsManager(nullptr) and DummyAdsManager directly. It
 * checks the starting state, that four switches reached through the class and its two interfaces
 * stay independent, and the reward counter's add, spend and take rules. The video and incentivised
 * interfaces are reached by casting to IVideoAdsManager and IIncentivisedAdsManager, because both
 * declare GetSwitch and SetSwitch.
 */
#include "ZAds/DummyAdsManager.h"

#include <gtest/gtest.h>

namespace
{
    TEST(DummyAdsManager, StartsWithEverythingOffAndNoRewards)
    {
        auto ads = ZAds::CreateAdsManager(nullptr);
        EXPECT_EQ("Dummy", ads->GetName());
        EXPECT_FALSE(ads->GetFirstSwitch());
        EXPECT_FALSE(ads->GetSecondSwitch());
        EXPECT_FALSE(static_cast<ZAds::IVideoAdsManager&>(*ads).GetSwitch());
        EXPECT_FALSE(static_cast<ZAds::IIncentivisedAdsManager&>(*ads).GetSwitch());
        EXPECT_EQ(0, ads->GetRewardCount());
        EXPECT_FALSE(ads->IsVideoAdReady());
        // Offering a reward is allowed even though no reward ad is ready.
        EXPECT_TRUE(ads->CanOfferReward());
        EXPECT_FALSE(ads->IsRewardAdReady());
    }

    // The video and incentivised parts share a switch name; each must keep
    // its own flag, as must the two banners.
    TEST(DummyAdsManager, EachSwitchIsIndependent)
    {
        // Each round uses a fresh manager, so only the one switch set in that round can be on.
        for (int which = 0; which < 4; ++which)
        {
            ZAds::DummyAdsManager ads;
            ZAds::IVideoAdsManager& video = ads;
            ZAds::IIncentivisedAdsManager& incentivised = ads;
            switch (which)
            {
            case 0: ads.SetFirstSwitch(true); break;
            case 1: ads.SetSecondSwitch(true); break;
            case 2: video.SetSwitch(true); break;
            case 3: incentivised.SetSwitch(true); break;
            }
            // The order here matches the case numbers above, so exactly index which should read
            // true.
            const bool states[4] = {ads.GetFirstSwitch(), ads.GetSecondSwitch(), video.GetSwitch(),
                                    incentivised.GetSwitch()};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(i == which, states[i]) << "switch " << which << " set, switch " << i << " read";
        }
    }

    TEST(DummyAdsManager, RewardsAreSpentOnlyWhenEnoughAreHeld)
    {
        ZAds::DummyAdsManager ads;
        for (int i = 0; i < 3; ++i)
            ads.AddReward();
        EXPECT_FALSE(ads.SpendRewards(5));
        EXPECT_EQ(3, ads.GetRewardCount());
        // A negative request is a huge one when compared without sign.
        EXPECT_FALSE(ads.SpendRewards(-1));
        EXPECT_EQ(3, ads.GetRewardCount());
        EXPECT_TRUE(ads.SpendRewards(3));
        EXPECT_EQ(0, ads.GetRewardCount());
        // Spending zero succeeds even with nothing held: 0 is not more than 0.
        EXPECT_TRUE(ads.SpendRewards(0));

        ads.AddReward();
        ads.AddReward();
        // TakeRewardCount returns the count and empties it; a second take gives 0.
        EXPECT_EQ(2, ads.TakeRewardCount());
        EXPECT_EQ(0, ads.GetRewardCount());
        EXPECT_EQ(0, ads.TakeRewardCount());
    }
}
