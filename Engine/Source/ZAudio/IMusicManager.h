#pragma once
#include <memory>
#include <string>

namespace ZEngine { class Application; }

namespace ZAudio
{
    // Background music and spoken voice lines, each on its own stream.
    // Volumes are fractions: 1 is full volume.
    class IMusicManager
    {
    public:
        virtual ~IMusicManager() = default;

        virtual void SetMusicEnabled(bool enabled) = 0;
        virtual bool IsMusicEnabled() const = 0;
        virtual void SetVoiceEnabled(bool enabled) = 0;
        virtual bool IsVoiceEnabled() const = 0;

        virtual void StopMusic() = 0;
        // True when the music is open: playing, or ready to start once music
        // is switched on. A new music always starts at full volume.
        virtual bool PlayMusic(const std::wstring& path, bool loop) = 0;
        virtual void SetMusicVolume(float volume) = 0;
        virtual void SetMusicPitch(float pitch) = 0;
        // True when the line plays, or when voice is off and it was skipped.
        virtual bool PlayVoice(const std::string& utf8Path) = 0;
    };

    // The application is not used; the PC implementation needs nothing from it.
    std::unique_ptr<IMusicManager> CreateMusicManager(ZEngine::Application* application);
}
