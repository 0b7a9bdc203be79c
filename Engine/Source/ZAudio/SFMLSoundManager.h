#pragma once
#include "ZAudio/AudioDevice.h"
#include "ZAudio/ISoundManager.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <map>
#include <memory>

namespace ZAudio
{
    // Sound effects on a fixed set of voices. A voice that never played is
    // filed under handle 0; a voice that played is filed under the handle of
    // its latest play, so walking the voices in key order visits unused ones
    // first and then the one whose latest play is oldest.
    class SFMLSoundManager : public ISoundManager
    {
    public:
        static constexpr int VoiceCount = 32;

        SFMLSoundManager();
        ~SFMLSoundManager() override;

        void SetSoundEnabled(bool enabled) override { m_SoundEnabled = enabled; }
        bool IsSoundEnabled() const override { return m_SoundEnabled; }

        bool IsSoundLoaded(const std::string& name) const override;
        void LoadSound(const std::string& name, const std::wstring& path) override;
        void UnloadSound(const std::string& name) override;

        SoundHandle PlaySound(const std::string& name, const b2Vec2& position, float pitch, float volume,
                              bool loop) override;
        void StopSound(SoundHandle handle) override;

        void SetMasterVolume(float volume) override { m_MasterVolume = volume; }
        void SetSoundVolume(SoundHandle handle, float volume) override;
        void SetSoundPitch(SoundHandle handle, float pitch) override;
        bool IsSoundPlaying(SoundHandle handle) const override;

        float GetMasterVolume() const override { return m_MasterVolume; }
        float GetSoundVolume(SoundHandle handle) const override;
        float GetSoundPitch(SoundHandle handle) const override;

        void SetCategoryPaused(int32_t /*category*/) override {}

    private:
        using Voices = std::multimap<SoundHandle, std::unique_ptr<sf::Sound>>;

        // The first stopped voice in key order, re-filed under a new handle;
        // end() when every voice is busy (nothing is interrupted).
        Voices::iterator AcquireVoice();
        // The voice of a handle that was returned by PlaySound; handle 0 is
        // "no sound" and finds nothing, even though unused voices sit there.
        sf::Sound* FindVoice(SoundHandle handle) const;

        AudioDevice m_Device;
        bool m_SoundEnabled = true;
        float m_MasterVolume = 1.0f;
        std::map<std::string, std::unique_ptr<sf::SoundBuffer>> m_Buffers;
        Voices m_Voices;
        SoundHandle m_NextHandle = 1;
    };
}
