/*
 * Supplies a video manager that never reports playback and ignores every play request.
 */
#include "ZVideo/DummyVideoManager.h"

namespace ZVideo
{
    std::unique_ptr<IVideoManager> CreateVideoManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<DummyVideoManager>();
    }
}
