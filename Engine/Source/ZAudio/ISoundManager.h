#pragma once
#include <box2d/b2_math.h>
#include <cstdint>
#include <memory>
#include <string>

namespace ZEngine { class Application; }

namespace ZAudio
{
    // Identifies one play of a sound; 0 means no sound was played.
    using SoundHandle = int64_t;

    // Short sound effects from buffers loaded in advance, played by name.
    // Volumes are fractions: 1 is full volume.
    class ISoundManager
    {
    public:
        virtual ~ISoundManager() = default;

        virtual void SetSoundEnabled(bool enabled) = 0;
        virtual bool IsSoundEnabled() const = 0;

        virtual bool IsSoundLoaded(const std::string& name) const = 0;
        // Loading a name that is already loaded keeps the first sound.
        virtual void LoadSound(const std::string& name, const std::wstring& path) = 0;
        virtual void UnloadSound(const std::string& /*name*/) {}

        // Effects are not placed in space: position is accepted and ignored.
        virtual SoundHandle PlaySound(const std::string& name, const b2Vec2& position, float pitch, float volume,
                                      bool loop) = 0;
        virtual void StopSound(SoundHandle handle) = 0;

        // Applies to sounds started or re-set later.
        virtual void SetMasterVolume(float volume) = 0;
        virtual void SetSoundVolume(SoundHandle handle, float volume) = 0;
        virtual void SetSoundPitch(SoundHandle handle, float pitch) = 0;
        virtual bool IsSoundPlaying(SoundHandle handle) const = 0;

        virtual float GetMasterVolume() const = 0;
        // On the 0 to 100 scale of the audio library, master volume included.
        virtual float GetSoundVolume(SoundHandle handle) const = 0;
        virtual float GetSoundPitch(SoundHandle handle) const = 0;

        // A platform hook for pausing effects of one category; nothing on the PC.
        virtual void SetCategoryPaused(int32_t category) = 0;
    };

    // The application is not used; the PC implementation needs nothing from it.
    std::unique_ptr<ISoundManager> CreateSoundManager(ZEngine::Application* application);
}
