#pragma once
#include "ZAudio/AudioDevice.h"
#include "ZAudio/IMusicManager.h"

#include <SFML/Audio/Music.hpp>

#include <optional>

namespace ZAudio
{
    // Music and voice lines on two independent streams: voice lines play
    // over the music, and the music volume does not apply to them.
    class SFMLMusicManager : public IMusicManager
    {
    public:
        SFMLMusicManager();

        void SetMusicEnabled(bool enabled) override;
        bool IsMusicEnabled() const override { return m_MusicEnabled; }
        void SetVoiceEnabled(bool enabled) override { m_VoiceEnabled = enabled; }
        bool IsVoiceEnabled() const override { return m_VoiceEnabled; }

        void StopMusic() override;
        bool PlayMusic(const std::wstring& path, bool loop) override;
        void SetMusicVolume(float volume) override;
        void SetMusicPitch(float pitch) override;
        bool PlayVoice(const std::string& utf8Path) override;

        // The streams, for inspection; null on a machine without audio.
        const sf::Music* GetMusicStream() const { return m_Music ? &*m_Music : nullptr; }
        const sf::Music* GetVoiceStream() const { return m_Voice ? &*m_Voice : nullptr; }

    private:
        // The streams exist exactly when the device gave a context.
        bool HasStreams() const { return m_Music.has_value() && AudioDevice::HasContext(); }

        AudioDevice m_Device;
        std::optional<sf::Music> m_Music;
        std::optional<sf::Music> m_Voice;
        bool m_HasMusic = false;
        bool m_MusicEnabled = true;
        bool m_VoiceEnabled = true;
    };
}
