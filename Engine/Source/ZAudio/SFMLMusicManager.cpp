#include "ZAudio/SFMLMusicManager.h"

#include "ZAudio/AudioFilePath.h"
#include "ZAudio/WavCheck.h"
#include "ZLog/Log.h"
#include "ZUtil/Utf8.h"

namespace ZAudio
{
    std::unique_ptr<IMusicManager> CreateMusicManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<SFMLMusicManager>();
    }

    namespace
    {
        // A file that is there but is not a regular one (a FIFO would keep
        // the stream's reader waiting) is said in one line, naming it.
        bool Admitted(const std::string& refused, const char* refusal)
        {
            if (refused.empty())
                return true;
            ZLog::Log::GetInstance()->Write(2, "", std::string(refusal) + ": " + refused + ".");
            return false;
        }

        // False, after one warning naming the file, for a WAV file the
        // audio library must not see.
        bool Playable(const std::string& file, const char* refusal)
        {
            const std::string damage = CheckWavFile(file);
            if (damage.empty())
                return true;
            ZLog::Log::GetInstance()->Write(2, "", std::string(refusal) + ": " + file + " is a damaged WAV file: " +
                                                       damage + ".");
            return false;
        }
    }

    SFMLMusicManager::SFMLMusicManager()
        : m_Device("Music manager")
    {
        if (!AudioDevice::HasContext())
            return;
        m_Music.emplace();
        m_Voice.emplace();
    }

    void SFMLMusicManager::SetMusicEnabled(bool enabled)
    {
        if (HasStreams())
        {
            if (enabled && !m_MusicEnabled && m_HasMusic)
                m_Music->play();
            else if (!enabled && m_MusicEnabled)
                m_Music->stop();
        }
        m_MusicEnabled = enabled;
    }

    void SFMLMusicManager::StopMusic()
    {
        m_HasMusic = false;
        if (m_Music)
            m_Music->stop();
    }

    bool SFMLMusicManager::PlayMusic(const std::wstring& path, bool loop)
    {
        if (!HasStreams())
            return false;
        // Refused before the stream is touched: the music playing goes on.
        std::string refused;
        const std::string file = AudioFilePath(path, &refused);
        if (!Admitted(refused, "Music not played"))
            return false;
        if (!Playable(file, "Music not played"))
            return false;
        if (!m_Music->openFromFile(file))
        {
            // Opening stopped and closed the previous music: nothing is left
            // that switching music on again could play.
            m_HasMusic = false;
            ZLog::Log::GetInstance()->Write(2, "", "Music not played: cannot read " + ZUtil::ToUtf8(path));
            return false;
        }
        m_Music->setLoop(loop);
        m_Music->setVolume(100.0f);
        m_HasMusic = true;
        if (m_MusicEnabled)
            m_Music->play();
        return true;
    }

    void SFMLMusicManager::SetMusicVolume(float volume)
    {
        if (HasStreams())
            m_Music->setVolume(volume * 100.0f);
    }

    void SFMLMusicManager::SetMusicPitch(float pitch)
    {
        if (HasStreams())
            m_Music->setPitch(pitch);
    }

    bool SFMLMusicManager::PlayVoice(const std::string& utf8Path)
    {
        if (!HasStreams())
            return false;
        if (!m_VoiceEnabled)
            return true;
        std::string refused;
        const std::string file = AudioFilePath(utf8Path, &refused);
        if (!Admitted(refused, "Voice line not played"))
            return false;
        if (!Playable(file, "Voice line not played"))
            return false;
        if (!m_Voice->openFromFile(file))
        {
            ZLog::Log::GetInstance()->Write(2, "", "Voice line not played: cannot read " + utf8Path);
            return false;
        }
        m_Voice->setLoop(false);
        m_Voice->setVolume(100.0f);
        m_Voice->play();
        return true;
    }
}
