/*
 * A social manager that answers false to each query and returns at once from each share call, with
 * no state.
 */
#pragma once
#include "ZSocial/ISocialManager.h"

namespace ZSocial
{
    // The PC has no social network.
    class DummySocialManager : public ISocialManager
    {
    public:
        bool IsAvailable() const override { return false; }
        bool IsSignedIn() const override { return false; }
        bool CanShare() const override { return false; }
        void ShareText(int32_t, int32_t) override {}
        void ShareScore(int32_t, int32_t) override {}
        void ShareScreenshot(int32_t, int32_t, int32_t, int32_t) override {}
    };
}
