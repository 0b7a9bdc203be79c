/*
 * Factory that hands out the no-op recording manager and ignores the application pointer.
 */
#include "ZRecording/DummyRecordingManager.h"

namespace ZRecording
{
    std::unique_ptr<IRecordingManager> CreateRecordingManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<DummyRecordingManager>();
    }
}
