#include "ZCloud/DummyCloudManager.h"

#include <gtest/gtest.h>

namespace
{
    // The project runtime merges whatever a pull delivers into the
    // dictionary: on the PC a pull after a push must deliver nothing.
    TEST(DummyCloudManager, PullDeliversNothingEvenAfterAPush)
    {
        auto cloud = ZCloud::CreateCloudManager(nullptr);
        cloud->PushChanges({{"level/1", "done"}, {"volume", "0.5"}});
        ZCloud::KeyValueList pulled;
        cloud->PullChanges(pulled);
        EXPECT_TRUE(pulled.empty());
    }
}
