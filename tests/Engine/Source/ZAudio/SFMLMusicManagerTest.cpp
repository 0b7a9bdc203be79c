/*
 * Tests SFMLMusicManager against real playback, reading the SFML music and voice streams it
 * exposes. The fixture writes two ten-second tones into a temp folder: song, kept as a wide string
 * for PlayMusic, and line, kept as a narrow string for PlayVoice. Tests then change the music and
 * voice switches, volume and pitch. They check stream status, looping, playing offset and what is
 * logged for files that cannot be read. Offsets are checked after polling with WaitUntil, since
 * playback advances in real time.
 */
#include "AudioTestSupport.h"
#include "TestFolders.h"
#include "WatchedFifo.h"
#include "WavWriter.h"

#include "ZAudio/SFMLMusicManager.h"

#include <gtest/gtest.h>

#include <thread>

using AudioTest::Wide;

namespace
{
    class SFMLMusicManagerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            dir = FenmoorTest::MakeTempDir("music");
            song = Wide(FenmoorTest::WriteTone(dir / "song.wav", 330.0, 10.0));
            line = (FenmoorTest::WriteTone(dir / "line.wav", 550.0, 10.0)).string();
            // An ASSERT failing in SetUp skips the test body, so no test reads a null stream.
            ASSERT_NE(nullptr, music.GetMusicStream());
        }

        sf::SoundSource::Status MusicStatus() const { return music.GetMusicStream()->getStatus(); }
        sf::SoundSource::Status VoiceStatus() const { return music.GetVoiceStream()->getStatus(); }
        // Playing offset in seconds, used to tell a restart from continued playback.
        float MusicSeconds() const { return music.GetMusicStream()->getPlayingOffset().asSeconds(); }

        std::filesystem::path dir;
        std::wstring song;
        std::string line;
        ZAudio::SFMLMusicManager music;
    };

    TEST_F(SFMLMusicManagerTest, MusicOpenedWhileOffStartsWhenSwitchedOnAndRestartsFromTheTop)
    {
        music.SetMusicEnabled(false);
        EXPECT_TRUE(music.PlayMusic(song, true));
        EXPECT_EQ(sf::SoundSource::Stopped, MusicStatus());
        EXPECT_TRUE(music.GetMusicStream()->getLoop());

        music.SetMusicEnabled(true);
        EXPECT_TRUE(music.IsMusicEnabled());
        EXPECT_EQ(sf::SoundSource::Playing, MusicStatus());
        // Waiting until past 0.3 s lets a restart show up as an offset that drops back below 0.25
        // s.
        ASSERT_TRUE(AudioTest::WaitUntil([&] { return MusicSeconds() > 0.3f; }));

        music.SetMusicEnabled(false);
        EXPECT_EQ(sf::SoundSource::Stopped, MusicStatus());
        music.SetMusicEnabled(true);
        EXPECT_EQ(sf::SoundSource::Playing, MusicStatus());
        // Below 0.25 s right after switching on again means the music started from the top, not
        // from where it stopped.
        EXPECT_LT(MusicSeconds(), 0.25f);

        // Switching on while already on does not restart it.
        ASSERT_TRUE(AudioTest::WaitUntil([&] { return MusicSeconds() > 0.3f; }));
        music.SetMusicEnabled(true);
        // Still past 0.25 s, so enabling music that is already on did not touch the stream.
        EXPECT_GT(MusicSeconds(), 0.25f);
    }

    TEST_F(SFMLMusicManagerTest, StoppedMusicIsNotRevivedBySwitchingMusicOnAgain)
    {
        ASSERT_TRUE(music.PlayMusic(song, false));
        EXPECT_EQ(sf::SoundSource::Playing, MusicStatus());
        EXPECT_FALSE(music.GetMusicStream()->getLoop());
        music.StopMusic();
        EXPECT_EQ(sf::SoundSource::Stopped, MusicStatus());
        music.SetMusicEnabled(false);
        music.SetMusicEnabled(true);
        // After StopMusic there is nothing to resume: switching music off and on leaves it
        // stopped.
        EXPECT_EQ(sf::SoundSource::Stopped, MusicStatus());
    }

    TEST_F(SFMLMusicManagerTest, EveryNewMusicStartsAtFullVolume)
    {
        ASSERT_TRUE(music.PlayMusic(song, true));
        music.SetMusicVolume(0.5f);
        // The manager's 0 to 1 volume shows up on the SFML stream scaled by 100: 0.5 becomes 50.
        EXPECT_FLOAT_EQ(50.0f, music.GetMusicStream()->getVolume());
        music.SetMusicPitch(1.25f);
        EXPECT_FLOAT_EQ(1.25f, music.GetMusicStream()->getPitch());
        EXPECT_TRUE(music.PlayVoice(line));
        // The voice stream stays at 100 and pitch 1, so music volume and pitch do not carry over
        // to it.
        EXPECT_FLOAT_EQ(100.0f, music.GetVoiceStream()->getVolume());
        EXPECT_FLOAT_EQ(1.0f, music.GetVoiceStream()->getPitch());

        EXPECT_TRUE(music.PlayMusic(song, true));
        // A new PlayMusic resets the volume to 100, despite the 0.5 set on the previous track.
        EXPECT_FLOAT_EQ(100.0f, music.GetMusicStream()->getVolume());
    }

    TEST_F(SFMLMusicManagerTest, VoiceLinesPlayOverTheMusicUnlessVoiceIsOff)
    {
        ASSERT_TRUE(music.PlayMusic(song, true));
        music.SetVoiceEnabled(false);
        EXPECT_FALSE(music.IsVoiceEnabled());
        EXPECT_TRUE(music.PlayVoice(line));
        // With voice off, PlayVoice still returns true but the voice stream never starts.
        EXPECT_EQ(sf::SoundSource::Stopped, VoiceStatus());
        // Voice off skips the line without looking at it.
        EXPECT_TRUE(music.PlayVoice((dir / "missing.wav").string()));

        music.SetVoiceEnabled(true);
        EXPECT_TRUE(music.PlayVoice(line));
        EXPECT_EQ(sf::SoundSource::Playing, VoiceStatus());
        EXPECT_FALSE(music.GetVoiceStream()->getLoop());
        EXPECT_EQ(sf::SoundSource::Playing, MusicStatus());

        // Switching voice off leaves the line that is playing.
        music.SetVoiceEnabled(false);
        EXPECT_EQ(sf::SoundSource::Playing, VoiceStatus());
        // Switching music off leaves the voice alone.
        music.SetMusicEnabled(false);
        EXPECT_EQ(sf::SoundSource::Stopped, MusicStatus());
        EXPECT_EQ(sf::SoundSource::Playing, VoiceStatus());
    }

    TEST_F(SFMLMusicManagerTest, UnreadableFilesAreRefusedAndReported)
    {
        AudioTest::LogCapture log;
        const auto missing = dir / "missing.ogg";
        // A missing file is refused with false and its path is logged at level 2.
        EXPECT_FALSE(music.PlayMusic(Wide(missing), true));
        EXPECT_TRUE(log.Contains(2, missing.string()));
        EXPECT_FALSE(music.PlayVoice(missing.string()));

        // 4096 bytes of 'x' are no format the library can decode, so both calls must refuse it.
        FenmoorTest::WriteFile(dir / "noise.ogg", std::string(4096, 'x'));
        EXPECT_FALSE(music.PlayMusic(Wide(dir / "noise.ogg"), true));
        EXPECT_FALSE(music.PlayVoice((dir / "noise.ogg").string()));

        // A folder is no file: the library would wait on it for ever; so
        // would it on a FIFO. Each is said, naming it and why.
        EXPECT_FALSE(music.PlayMusic(Wide(dir), true));
        EXPECT_FALSE(music.PlayVoice(dir.string()));
        FenmoorTest::WatchedFifo fifo(dir / "fifo.ogg");
        EXPECT_FALSE(music.PlayMusic(Wide(fifo.GetPath()), true));
        EXPECT_TRUE(log.Contains(2, "Music not played: " + fifo.GetPath().string() + " is not a regular file (a FIFO)"));
        EXPECT_FALSE(music.PlayVoice(fifo.GetPath().string()));
        EXPECT_TRUE(log.Contains(2, "Voice line not played: " + fifo.GetPath().string() + " is not a regular file (a FIFO)"));
        // No read was left blocked on the FIFO: the check happened before any open.
        EXPECT_FALSE(fifo.ReaderWaited());
    }

    // A failed open has already stopped and closed the music that was there;
    // switching music off and on must not try to play the closed stream.
    TEST_F(SFMLMusicManagerTest, AFailedOpenLeavesNoMusicToResume)
    {
        ASSERT_TRUE(music.PlayMusic(song, true));
        // The failed open returns false and leaves the earlier music stopped.
        EXPECT_FALSE(music.PlayMusic(Wide(dir / "missing.ogg"), true));
        EXPECT_EQ(sf::SoundSource::Stopped, MusicStatus());
        music.SetMusicEnabled(false);
        music.SetMusicEnabled(true);
        EXPECT_EQ(sf::SoundSource::Stopped, MusicStatus());
        // A good file plays normally after the failed one.
        EXPECT_TRUE(music.PlayMusic(song, true));
        EXPECT_EQ(sf::SoundSource::Playing, MusicStatus());
    }

    TEST_F(SFMLMusicManagerTest, PlaysFromAPathWithNonAsciiCharacters)
    {
        FenmoorTest::WriteTone(dir / "m\xc3\xa9lodie.wav", 440.0, 1.0);
        EXPECT_TRUE(music.PlayMusic(Wide(dir) + L"/m\u00e9lodie.wav", false));
        EXPECT_EQ(sf::SoundSource::Playing, MusicStatus());
        EXPECT_TRUE(music.PlayVoice((dir / "m\xc3\xa9lodie.wav").string()));
        EXPECT_EQ(sf::SoundSource::Playing, VoiceStatus());
    }

    TEST(MusicManagerFactory, MakesTheSFMLManagerWithMusicAndVoiceOn)
    {
        auto music = ZAudio::CreateMusicManager(nullptr);
        // The factory with a null argument yields the SFML manager, with both switches on.
        ASSERT_NE(nullptr, dynamic_cast<ZAudio::SFMLMusicManager*>(music.get()));
        EXPECT_TRUE(music->IsMusicEnabled());
        EXPECT_TRUE(music->IsVoiceEnabled());
    }
}
