// The application's sound manager. Alone in its file, so that a program may
// define CreateSoundManager itself (a test that records what is played) and
// this definition is then never linked in.
#include "ZAudio/SFMLSoundManager.h"

namespace ZAudio
{
    std::unique_ptr<ISoundManager> CreateSoundManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<SFMLSoundManager>();
    }
}
