/*
 * Gives instances, layers and layouts their sound operations through shared helpers, which find
 * the level's sound set cache and the application's sound manager. Loading preloads a named set
 * and reports whether every sample in it is loaded. Playing picks one sample name from the set and
 * hands it to the sound manager. Attenuation turns a point's distance from a layer's view centre
 * into a gain, which the attenuated calls square before scaling the volume.
 */
#include "Framework/Entities/SoundPlayback.h"

#include "Framework/Assets/SoundSet.h"
#include "Framework/Assets/SoundSetCache.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZAudio/ISoundManager.h"
#include "ZEngine/Application.h"

#include <algorithm>

namespace App
{
    namespace
    {
        SoundSetCache* Cache(LevelRuntime* level) { return level ? level->GetSoundSetCache() : nullptr; }

        ZAudio::ISoundManager* SoundManager(LevelRuntime* level)
        {
            ZEngine::Application* application = level ? level->Runtime::GetApplication() : nullptr;
            return application ? application->GetSoundManager() : nullptr;
        }
    }

    bool SoundPlayback::LoadSoundSet(LevelRuntime* level, const std::string& name)
    {
        SoundSetCache* cache = Cache(level);
        // With no cache or no sound manager nothing can load, so the result is false.
        if (!cache || !SoundManager(level))
            return false;
        SoundSet* set = cache->GetSoundSet(name);
        set->Preload();
        // A single sample still loading makes the whole set report false.
        for (const SampleEntity* sample : set->GetSamples())
            if (!sample->IsLoaded())
                return false;
        return true;
    }

    int64_t SoundPlayback::PlaySound(LevelRuntime* level, const std::string& name, const b2Vec2& position,
                                     float volume, float pitch)
    {
        ZAudio::ISoundManager* sound = SoundManager(level);
        SoundSetCache* cache = Cache(level);
        // A missing manager or cache gives 0 instead of a playback id.
        if (!sound || !cache)
            return 0;
        const std::string& sample = cache->GetSoundSet(name)->PickSampleName();
        // The sound manager takes pitch before volume, the reverse of this method's parameters.
        return sound->PlaySound(sample, position, pitch, volume, 0);
    }

    float SoundPlayback::Attenuation(const b2AABB& view, const b2Vec2& point)
    {
        const b2Vec2 size = view.upperBound - view.lowerBound;
        const float s = std::min(size.x, size.y);
        // The negated test also catches NaN. An empty or inverted view gives full gain.
        if (!(s > 0.0f))
            return 1.0f;
        const float s2 = s * s;
        const b2Vec2 centre = 0.5f * (view.lowerBound + view.upperBound);
        const float d2 = (point - centre).LengthSquared();
        if (d2 < 2.0f * s2)
        {
            // Near zone: the gain runs from 1 at d2 = s²/4 down to 0.1 at d2 = 2s². For example,
            // with s = 10 and d2 = 112.5, t = -87.5 / -175 = 0.5, giving 0.05 + 0.5 = 0.55.
            const float t = (d2 - 2.0f * s2) / (0.25f * s2 - 2.0f * s2);
            return t <= 0.0f ? 0.1f : t >= 1.0f ? 1.0f : (1.0f - t) * 0.1f + t;
        }
        // Far zone: the gain falls from 0.1 at d2 = 2s² to 0 at d2 = 4s². For example, with s = 10
        // and d2 = 300, t = -100 / -200 = 0.5, giving 0.05.
        const float t = (d2 - 4.0f * s2) / (2.0f * s2 - 4.0f * s2);
        return t <= 0.0f ? 0.0f : t >= 1.0f ? 0.1f : t * 0.1f;
    }

    // The entities' own sound operations.

    bool InstanceEntity::LoadSoundSet(const std::string& name) { return SoundPlayback::LoadSoundSet(GetRuntime(), name); }

    int64_t InstanceEntity::PlaySound(const std::string& name, float volume, float pitch)
    {
        return SoundPlayback::PlaySound(GetRuntime(), name, GetPosition(), volume, pitch);
    }

    int64_t InstanceEntity::PlaySoundAttenuated(const std::string& name, float volume)
    {
        const b2Vec2 position = GetPosition();
        return PlaySoundAttenuatedAt(name, volume, position.x, position.y);
    }

    int64_t InstanceEntity::PlaySoundAttenuatedAt(const std::string& name, float volume, float x, float y)
    {
        const LevelLayerEntity* layer = GetLayer();
        // Without a layer there is no view, so the gain is 1.
        const float gain = layer ? SoundPlayback::Attenuation(layer->GetViewRect(), b2Vec2(x, y)) : 1.0f;
        // The gain is squared and pitch is fixed at 1. For example, a gain of 0.55 plays at 0.3025
        // times the volume.
        return PlaySound(name, gain * gain * volume, 1.0f);
    }

    bool LevelLayerEntity::LoadSoundSet(const std::string& name) { return SoundPlayback::LoadSoundSet(GetRuntime(), name); }

    int64_t LevelLayerEntity::PlaySound(const std::string& name, float volume, float pitch)
    {
        // Layers and layouts have no position of their own, so they play at the origin.
        return SoundPlayback::PlaySound(GetRuntime(), name, b2Vec2(0.0f, 0.0f), volume, pitch);
    }

    bool LevelLayoutEntity::LoadSoundSet(const std::string& name) { return SoundPlayback::LoadSoundSet(GetRuntime(), name); }

    int64_t LevelLayoutEntity::PlaySound(const std::string& name, float volume, float pitch)
    {
        return SoundPlayback::PlaySound(GetRuntime(), name, b2Vec2(0.0f, 0.0f), volume, pitch);
    }
}
