/*
 * Counts rewards for the ad manager that shows nothing, and provides its factory.
 */
#include "ZAds/DummyAdsManager.h"

namespace ZAds
{
    std::unique_ptr<IAdsManager> CreateAdsManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<DummyAdsManager>();
    }

    int64_t DummyAdsManager::TakeRewardCount()
    {
        const int64_t count = m_RewardCount;
        m_RewardCount = 0;
        return count;
    }

    bool DummyAdsManager::SpendRewards(int64_t n)
    {
        // With count 5 and n 2, the count becomes 3 and true is returned; with count 1 and n 2, it
        // stays 1 and false is returned.
        if (static_cast<uint64_t>(m_RewardCount) < static_cast<uint64_t>(n))
            return false;
        m_RewardCount = static_cast<int64_t>(static_cast<uint64_t>(m_RewardCount) - static_cast<uint64_t>(n));
        return true;
    }

    void DummyAdsManager::AddReward()
    {
        m_RewardCount = static_cast<int64_t>(static_cast<uint64_t>(m_RewardCount) + 1);
    }
}
