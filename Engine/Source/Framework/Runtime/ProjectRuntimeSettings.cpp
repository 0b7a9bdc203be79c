// The project's settings, music and cloud storage.
#include "Framework/Entities/MusicEntity.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Runtime/ProjectSettingKeys.h"
#include "Framework/Settings/PersistentData.h"
#include "Framework/Settings/RemoteOptions.h"
#include "Framework/Settings/StringLibrary.h"
#include "ZAudio/IMusicManager.h"
#include "ZAudio/ISoundManager.h"
#include "ZCloud/ICloudManager.h"
#include "ZEngine/Application.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Utf8.h"

namespace App
{
    namespace
    {
        // The switches are the user's own: no cloud rule.
        constexpr int LocalRule = 0;

        // Returns null when there is no application, so each caller must test the result before
        // using it.
        ZAudio::IMusicManager* MusicManager(const ZEngine::Application* application)
        {
            return application ? application->GetMusicManager() : nullptr;
        }

        ZAudio::ISoundManager* SoundManager(const ZEngine::Application* application)
        {
            return application ? application->GetSoundManager() : nullptr;
        }
    }

    // Pushes the stored switches to the audio managers, treating a missing key as true. A manager
    // that is absent is skipped, but m_CloudEnabled is still taken from the data. Without
    // persistent data nothing changes, m_CloudEnabled included.
    void ProjectRuntime::ApplySwitches()
    {
        if (!m_PersistentData)
            return;
        const PersistentData& data = *m_PersistentData;
        if (ZAudio::IMusicManager* music = MusicManager(GetApplication()))
        {
            music->SetMusicEnabled(data.Get<bool>(ProjectSettingKeys::EnableMusic, true));
            music->SetVoiceEnabled(data.Get<bool>(ProjectSettingKeys::EnableVoice, true));
        }
        if (ZAudio::ISoundManager* sound = SoundManager(GetApplication()))
            sound->SetSoundEnabled(data.Get<bool>(ProjectSettingKeys::EnableSound, true));
        m_CloudEnabled = data.Get<bool>(ProjectSettingKeys::EnableCloud, true);
    }

    // Reports the music manager's own state, not the stored key, and false when there is no
    // manager.
    bool ProjectRuntime::IsMusicEnabled() const
    {
        const ZAudio::IMusicManager* music = MusicManager(GetApplication());
        return music && music->IsMusicEnabled();
    }

    bool ProjectRuntime::IsSoundEnabled() const
    {
        const ZAudio::ISoundManager* sound = SoundManager(GetApplication());
        return sound && sound->IsSoundEnabled();
    }

    // The switch and the stored key change together, or not at all when the manager or the data is
    // missing. Unlike SetCloudEnabled, no Commit follows here.
    void ProjectRuntime::SetMusicEnabled(bool enabled)
    {
        ZAudio::IMusicManager* music = MusicManager(GetApplication());
        if (!music || !m_PersistentData)
            return;
        music->SetMusicEnabled(enabled);
        m_PersistentData->SetBool(ProjectSettingKeys::EnableMusic, enabled, LocalRule, true);
    }

    void ProjectRuntime::SetSoundEnabled(bool enabled)
    {
        ZAudio::ISoundManager* sound = SoundManager(GetApplication());
        if (!sound || !m_PersistentData)
            return;
        sound->SetSoundEnabled(enabled);
        m_PersistentData->SetBool(ProjectSettingKeys::EnableSound, enabled, LocalRule, true);
    }

    // Setting the current value does nothing. Otherwise the key is committed at once and a cloud
    // sync is marked pending. When cloud is being switched off, Update no longer calls SyncCloud,
    // so that pending push waits until cloud is switched on again.
    void ProjectRuntime::SetCloudEnabled(bool enabled)
    {
        if (!m_PersistentData || enabled == m_CloudEnabled)
            return;
        m_CloudEnabled = enabled;
        m_PersistentData->SetBool(ProjectSettingKeys::EnableCloud, enabled, LocalRule, true);
        m_PersistentData->Commit(true);
        MarkCloudSyncPending();
    }

    // The change is committed and applied at once. An empty string makes ApplyLocale fall back to
    // the application's languages.
    void ProjectRuntime::SetLocaleOverride(const std::string& locales)
    {
        if (!m_PersistentData)
            return;
        m_PersistentData->SetString(ProjectSettingKeys::LocaleOverride, locales, LocalRule, true);
        m_PersistentData->Commit(true);
        ApplyLocale();
    }

    void ProjectRuntime::ApplyLocale()
    {
        if (!m_StringLibrary || !m_PersistentData)
            return;
        // The stored text is split on commas, keeping empty pieces. "fr,de" gives {"fr","de"},
        // "fr," gives {"fr",""}, and "" gives no names at all.
        const std::string text = m_PersistentData->GetString(ProjectSettingKeys::LocaleOverride, "");
        std::vector<std::string> names;
        std::size_t start = 0;
        while (!text.empty())
        {
            const std::size_t comma = text.find(',', start);
            names.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        const ZEngine::Application* application = GetApplication();
        // With no override the application's languages are used. With neither an override nor an
        // application, ChooseLanguage receives an empty list.
        if (names.empty() && application)
            names = application->GetLanguages();
        m_StringLibrary->ChooseLanguage(names);
    }

    // Asking for the entity already playing does nothing, and null stops the music. Without a
    // music manager, nothing happens, not even a stop.
    void ProjectRuntime::PlayMusic(MusicEntity* music, int32_t loop)
    {
        ZAudio::IMusicManager* manager = MusicManager(GetApplication());
        if (!manager || (music && music == m_MusicPlaying))
            return;
        if (!music)
        {
            manager->StopMusic();
            m_MusicPlaying = nullptr;
            return;
        }
        std::wstring path;
        try
        {
            // Not path::wstring(): a name that is not UTF-8 must not throw.
            path = ZUtil::FromUtf8(ZUtil::ResolveDataName(GetResourcePath("Media/Music"), music->GetFileName()).string());
        }
        catch (const ZUtil::InvalidDataException&)
        {
            return; // refused and logged by the resolver; the old music plays on
        }
        // Any loop argument but 0 loops; -1 is what levels ask for.
        manager->PlayMusic(path, loop != 0);
        // Updated only once the manager has been asked to play, so a refused name leaves the
        // previous entity recorded as playing.
        m_MusicPlaying = music;
    }

    // Runs each step: remote options first, then a cloud sync whenever cloud is enabled and data
    // exists.
    void ProjectRuntime::Update(const ZUtil::TimeStep& /*step*/)
    {
        if (m_RemoteOptions)
            m_RemoteOptions->Update();
        if (m_PersistentData && m_CloudEnabled)
            SyncCloud();
    }

    // Pulls on every call and commits only when MergeRemote reports a change. It pushes only when
    // a sync is pending. The first push of this runtime passes true to CollectForCloud and later
    // pushes pass false.
    void ProjectRuntime::SyncCloud()
    {
        ZEngine::Application* application = GetApplication();
        ZCloud::ICloudManager* cloud = application ? application->GetCloudManager() : nullptr;
        if (!cloud)
            return;
        ZCloud::KeyValueList pulled;
        cloud->PullChanges(pulled);
        if (!pulled.empty() && m_PersistentData->MergeRemote(pulled))
            m_PersistentData->Commit(true);
        if (!m_CloudSyncPending)
            return;
        ZCloud::KeyValueList pushed;
        m_PersistentData->CollectForCloud(pushed, m_CloudPushCount == 0);
        cloud->PushChanges(pushed);
        ++m_CloudPushCount;
        m_CloudSyncPending = false;
    }
}
