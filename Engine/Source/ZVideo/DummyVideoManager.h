#pragma once
#include "ZVideo/IVideoManager.h"

namespace ZVideo
{
    // The PC plays no videos.
    class DummyVideoManager : public IVideoManager
    {
    public:
        bool IsVideoPlaying() const override { return false; }
        void PlayVideo(int32_t) override {}
    };
}
