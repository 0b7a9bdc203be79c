#include "AudioTestSupport.h"
#include "OwnProcess.h"
#include "TestFolders.h"
#include "WavWriter.h"

#include "ZAudio/SFMLMusicManager.h"
#include "ZAudio/SFMLSoundManager.h"

#include <AL/alc.h>
#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using AudioTest::Wide;

namespace
{
    // Counts how often a text occurs.
    size_t Occurrences(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    // No output device at all: every operation takes the silent path, and
    // neither our log nor the audio library's error stream is flooded.
    TEST(NoAudioDeviceOwnProcess, ManagersStaySilentAndQuiet)
    {
        FENMOOR_REQUIRE_OWN_PROCESS();
        ::setenv("ALSOFT_DRIVERS", "none", 1);
        const auto dir = FenmoorTest::MakeTempDir("nodevice");
        const auto tone = FenmoorTest::WriteTone(dir / "tone.wav", 440.0, 0.5);

        std::ostringstream libraryErrors;
        std::streambuf* previous = sf::err().rdbuf(libraryErrors.rdbuf());
        AudioTest::LogCapture log;
        {
            auto sounds = ZAudio::CreateSoundManager(nullptr);
            auto music = ZAudio::CreateMusicManager(nullptr);
            EXPECT_EQ(nullptr, alcGetCurrentContext());

            sounds->LoadSound("tone", Wide(tone));
            EXPECT_FALSE(sounds->IsSoundLoaded("tone"));
            EXPECT_EQ(0, sounds->PlaySound("tone", b2Vec2(0, 0), 1.0f, 1.0f, true));
            for (ZAudio::SoundHandle h : {0, 1})
            {
                sounds->SetSoundVolume(h, 0.5f);
                sounds->SetSoundPitch(h, 2.0f);
                sounds->StopSound(h);
                EXPECT_FALSE(sounds->IsSoundPlaying(h));
                EXPECT_EQ(0.0f, sounds->GetSoundVolume(h));
                EXPECT_EQ(0.0f, sounds->GetSoundPitch(h));
            }
            sounds->UnloadSound("tone");
            sounds->SetMasterVolume(0.5f);
            EXPECT_EQ(0.5f, sounds->GetMasterVolume());
            sounds->SetSoundEnabled(false);
            EXPECT_FALSE(sounds->IsSoundEnabled());

            EXPECT_FALSE(music->PlayMusic(Wide(tone), true));
            EXPECT_FALSE(music->PlayVoice(tone.string()));
            music->SetVoiceEnabled(false);
            EXPECT_FALSE(music->PlayVoice(tone.string()));
            EXPECT_FALSE(music->IsVoiceEnabled());
            music->SetMusicEnabled(false);
            music->SetMusicEnabled(true);
            EXPECT_TRUE(music->IsMusicEnabled());
            music->SetMusicVolume(0.5f);
            music->SetMusicPitch(2.0f);
            music->StopMusic();
        }
        sf::err().rdbuf(previous);

        EXPECT_EQ(2u, log.entries.size());
        EXPECT_TRUE(log.Contains(2, "Sound manager: no audio device"));
        EXPECT_TRUE(log.Contains(2, "Music manager: no audio device"));
        // The library says once that it has no device, and nothing else.
        EXPECT_LE(Occurrences(libraryErrors.str(), "Failed to open the audio device"), 1u) << libraryErrors.str();
        EXPECT_EQ(0u, Occurrences(libraryErrors.str(), "internal OpenAL call failed")) << libraryErrors.str();
    }

    // OpenAL has no current context while no audio object exists (none
    // outlives its test): a manager made first must still find the device.
    TEST(AudioContext, AManagerMadeBeforeAnyAudioObjectFindsTheDevice)
    {
        ASSERT_EQ(nullptr, alcGetCurrentContext());
        const auto dir = FenmoorTest::MakeTempDir("context");
        const auto tone = FenmoorTest::WriteTone(dir / "tone.wav", 440.0, 2.0);

        for (int round = 0; round < 2; ++round)
        {
            // The music manager alone, then the sound manager alone: each
            // opens the device for itself, also after the last audio object of
            // the first round closed it again.
            {
                ZAudio::SFMLMusicManager music;
                ASSERT_TRUE(music.PlayMusic(Wide(tone), false)) << round;
                EXPECT_EQ(sf::SoundSource::Playing, music.GetMusicStream()->getStatus());
            }
            {
                ZAudio::SFMLSoundManager sounds;
                sounds.LoadSound("tone", Wide(tone));
                EXPECT_EQ(1, sounds.PlaySound("tone", b2Vec2(0, 0), 1.0f, 1.0f, false)) << round;
            }
        }
    }
}
