#pragma once
// The real sound manager, keeping a list of every sound it was asked to
// play. A test program that links RecordingSoundManagerFactory.cpp gets one
// as its application's sound manager (the engine's own factory is then not
// linked in).
#include "ZAudio/SFMLSoundManager.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace FenmoorTest
{
    struct SoundPlay
    {
        // The sample's name: the sound set's own name where the set has one
        // sample named like it.
        std::string name;
        b2Vec2 position{0.0f, 0.0f};
        float volume = 1.0f;
        bool loop = false;
        // Filled in by whoever set the manager's annotation (a rig): the
        // frame it was played in and the object that played it (0: none).
        int frame = -1;
        uint64_t object = 0;
    };

    class RecordingSoundManager : public ZAudio::SFMLSoundManager
    {
    public:
        RecordingSoundManager();
        ~RecordingSoundManager() override;

        // The one made last and still alive; null when there is none.
        static RecordingSoundManager* Current();

        ZAudio::SoundHandle PlaySound(const std::string& name, const b2Vec2& position, float pitch, float volume,
                                      bool loop) override;

        std::vector<SoundPlay> plays;
        // Called on each record before it is kept.
        std::function<void(SoundPlay&)> annotate;
    };
}
