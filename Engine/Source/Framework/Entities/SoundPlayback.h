#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <string>

namespace App
{
    class LevelRuntime;

    // The sound operations that instances, layers and layouts share: sound
    // sets come from the project's sound-set cache, and each play picks one
    // sample of the set and hands it to the application's sound manager.
    namespace SoundPlayback
    {
        // Loads every sample of the named set; false when something is not
        // loaded (or there is no sound manager).
        bool LoadSoundSet(LevelRuntime* level, const std::string& name);
        // The sound manager's handle; 0 without a sound manager.
        int64_t PlaySound(LevelRuntime* level, const std::string& name, const b2Vec2& position, float volume,
                          float pitch);
        // The gain of a sound at point for a view: 1 within half the view's
        // smaller side of its centre, falling to 0.1 at d² = 2s² and to 0 at
        // d² = 4s². A view without size (a layer without camera) does not
        // attenuate.
        float Attenuation(const b2AABB& view, const b2Vec2& point);
    }
}
