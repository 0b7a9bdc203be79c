/*
 * Plays short effects from named buffers through a fixed pool of sf::Sound voices. LoadSound
 * checks a file and keeps its buffer under a name; PlaySound takes a stopped voice, gives it a
 * fresh handle and starts it on that buffer. Because a voice's handle changes at each reuse, calls
 * with an older handle find nothing and leave the new play alone. Without an audio context there
 * are no voices and nothing loads.
 */
#include "ZAudio/SFMLSoundManager.h"

#include "ZAudio/AudioFilePath.h"
#include "ZAudio/WavCheck.h"
#include "ZLog/Log.h"
#include "ZUtil/ShownText.h"
#include "ZUtil/Utf8.h"

#include <cmath>
#include <vector>

namespace ZAudio
{
    namespace
    {
        // Above 0 and below 1 stays; 1 or more is 1; anything else (0 or
        // less, not a number) is 0.
        float ClampVolume(float volume)
        {
            // NaN fails both comparisons here and the >= 1 test below, which is how it ends up as
            // 0.
            if (volume > 0.0f && volume < 1.0f)
                return volume;
            return volume >= 1.0f ? 1.0f : 0.0f;
        }
    }

    SFMLSoundManager::SFMLSoundManager()
        : m_Device("Sound manager")
    {
        if (!AudioDevice::HasContext())
            return;
        // Every voice starts under handle 0, a key FindVoice never looks up, so an idle voice is
        // reachable only after AcquireVoice gives it a real handle.
        for (int i = 0; i < VoiceCount; ++i)
            m_Voices.emplace(0, std::make_unique<sf::Sound>());
    }

    SFMLSoundManager::~SFMLSoundManager()
    {
        // The voices are destroyed before the buffers because each sf::Sound holds a pointer to
        // the buffer it plays.
        m_Voices.clear();
        m_Buffers.clear();
    }

    bool SFMLSoundManager::IsSoundLoaded(const std::string& name) const
    {
        return m_Buffers.count(name) != 0;
    }

    void SFMLSoundManager::LoadSound(const std::string& name, const std::wstring& path)
    {
        if (!AudioDevice::HasContext())
            return;
        std::string refused;
        const std::string file = AudioFilePath(path, &refused);
        if (!refused.empty())
        {
            ZLog::Log::GetInstance()->Write(2, "", "Sound " + ZUtil::QuoteDataName(name) + " not loaded: " + refused + ".");
            return;
        }
        const std::string damage = CheckWavFile(file);
        if (!damage.empty())
        {
            ZLog::Log::GetInstance()->Write(2, "", "Sound " + ZUtil::QuoteDataName(name) + " not loaded: " +
                                                       ZUtil::ShowDataName(file) + " is a damaged WAV file: " + damage +
                                                       ".");
            return;
        }
        auto buffer = std::make_unique<sf::SoundBuffer>();
        if (!buffer->loadFromFile(file))
        {
            ZLog::Log::GetInstance()->Write(2, "", "Sound " + ZUtil::QuoteDataName(name) + " not loaded: cannot read " +
                                                       ZUtil::ShowDataName(ZUtil::ToUtf8(path)));
            return;
        }
        m_Buffers.emplace(name, std::move(buffer));
    }

    void SFMLSoundManager::UnloadSound(const std::string& name)
    {
        auto found = m_Buffers.find(name);
        if (found == m_Buffers.end())
            return;
        // Voices playing this buffer are stopped before it is erased; a voice still under handle 0
        // is skipped by FindVoice, but it has never been given a buffer.
        std::vector<SoundHandle> users;
        for (const auto& voice : m_Voices)
            if (voice.second->getBuffer() == found->second.get())
                users.push_back(voice.first);
        for (SoundHandle handle : users)
            StopSound(handle);
        m_Buffers.erase(found);
    }

    SoundHandle SFMLSoundManager::PlaySound(const std::string& name, const b2Vec2& /*position*/, float pitch,
                                            float volume, bool loop)
    {
        // Returns 0, the no-sound handle, when sound is off, there is no context, the name is not
        // loaded or every voice is busy.
        if (!m_SoundEnabled || !AudioDevice::HasContext())
            return 0;
        volume = ClampVolume(volume);
        auto buffer = m_Buffers.find(name);
        if (buffer == m_Buffers.end())
            return 0;
        auto voice = AcquireVoice();
        if (voice == m_Voices.end())
            return 0;
        sf::Sound& sound = *voice->second;
        sound.setBuffer(*buffer->second);
        sound.setPitch(pitch);
        // The clamped fraction is scaled to the library's 0 to 100 range and by the master volume:
        // volume 0.5 with master 0.8 gives 0.5 × 100 × 0.8 = 40.
        sound.setVolume(volume * 100.0f * m_MasterVolume);
        sound.setLoop(loop);
        sound.setRelativeToListener(true);
        sound.setPosition(0.0f, 0.0f, 0.0f);
        sound.play();
        return voice->first;
    }

    SFMLSoundManager::Voices::iterator SFMLSoundManager::AcquireVoice()
    {
        for (auto it = m_Voices.begin(); it != m_Voices.end(); ++it)
        {
            if (it->second->getStatus() != sf::SoundSource::Stopped)
                continue;
            // The voice is moved out and reinserted under m_NextHandle, so the handle of its
            // previous play no longer finds it; erasing inside the loop is harmless because it
            // returns at once.
            std::unique_ptr<sf::Sound> sound = std::move(it->second);
            m_Voices.erase(it);
            return m_Voices.emplace(m_NextHandle++, std::move(sound));
        }
        return m_Voices.end();
    }

    sf::Sound* SFMLSoundManager::FindVoice(SoundHandle handle) const
    {
        if (handle == 0)
            return nullptr;
        auto found = m_Voices.find(handle);
        return found == m_Voices.end() ? nullptr : found->second.get();
    }

    void SFMLSoundManager::StopSound(SoundHandle handle)
    {
        if (sf::Sound* voice = FindVoice(handle))
            voice->stop();
    }

    void SFMLSoundManager::SetSoundVolume(SoundHandle handle, float volume)
    {
        // Scaled like PlaySound, by 100 and the master volume as it is now, so a later
        // SetMasterVolume reaches this sound only when its volume is set again.
        if (sf::Sound* voice = FindVoice(handle))
            voice->setVolume(volume * 100.0f * m_MasterVolume);
    }

    void SFMLSoundManager::SetSoundPitch(SoundHandle handle, float pitch)
    {
        if (sf::Sound* voice = FindVoice(handle))
            voice->setPitch(pitch);
    }

    bool SFMLSoundManager::IsSoundPlaying(SoundHandle handle) const
    {
        const sf::Sound* voice = FindVoice(handle);
        return voice && voice->getStatus() == sf::SoundSource::Playing;
    }

    float SFMLSoundManager::GetSoundVolume(SoundHandle handle) const
    {
        const sf::Sound* voice = FindVoice(handle);
        return voice ? voice->getVolume() : 0.0f;
    }

    float SFMLSoundManager::GetSoundPitch(SoundHandle handle) const
    {
        const sf::Sound* voice = FindVoice(handle);
        return voice ? voice->getPitch() : 0.0f;
    }
}
