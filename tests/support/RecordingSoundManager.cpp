/*
 * Records each sound request as a SoundPlay, passing it through the annotate hook before storing
 * it, then forwards the call unchanged to the SFML manager. A file-local pointer tracks the latest
 * live instance for Current().
 */
#include "RecordingSoundManager.h"

namespace FenmoorTest
{
    namespace
    {
        RecordingSoundManager* s_Current = nullptr;
    }

    RecordingSoundManager::RecordingSoundManager() { s_Current = this; }

    RecordingSoundManager::~RecordingSoundManager()
    {
        // A newer manager may already own the pointer, and then it is left alone.
        if (s_Current == this)
            s_Current = nullptr;
    }

    RecordingSoundManager* RecordingSoundManager::Current() { return s_Current; }

    ZAudio::SoundHandle RecordingSoundManager::PlaySound(const std::string& name, const b2Vec2& position, float pitch,
                                                         float volume, bool loop)
    {
        SoundPlay play;
        play.name = name;
        play.position = position;
        play.volume = volume;
        play.loop = loop;
        if (annotate)
            annotate(play);
        plays.push_back(play);
        return SFMLSoundManager::PlaySound(name, position, pitch, volume, loop);
    }
}
