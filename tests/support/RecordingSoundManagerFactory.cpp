// Compiled into a test program (not archived): this definition of the
// application's sound-manager factory replaces the engine's.
#include "RecordingSoundManager.h"

#include <memory>

namespace ZAudio
{
    std::unique_ptr<ISoundManager> CreateSoundManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<FenmoorTest::RecordingSoundManager>();
    }
}
