#pragma once
#include "ZCloud/ICloudManager.h"

namespace ZCloud
{
    // The PC has no cloud: pushes go nowhere and pulls deliver nothing.
    class DummyCloudManager : public ICloudManager
    {
    public:
        void PushChanges(const KeyValueList&) override {}
        void PullChanges(KeyValueList&) override {}
    };
}
