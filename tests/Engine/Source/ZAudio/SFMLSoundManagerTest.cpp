/*
 * Tests SFMLSoundManager's voices, handles, volume and pitch, and its loading and unloading of
 * named sounds. The fixture loads blip, a 50 ms tone, and hum, a 5 s tone, under those names. Loop
 * and Once play them at pitch 1 and volume 1. The tests show 32 voices at most, and handles
 * numbered from 1 that rise with each successful play. A play that is refused returns 0 and takes
 * no number. Once a voice is reused for a later play, the earlier handle finds nothing, and the
 * tests read that through pitch and volume reporting 0.
 */
#include "AudioTestSupport.h"
#include "TestFolders.h"
#include "WatchedFifo.h"
#include "WavWriter.h"

#include "ZAudio/SFMLSoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using AudioTest::Wide;
using ZAudio::SoundHandle;

namespace
{
    const b2Vec2 Origin(0.0f, 0.0f);

    class SFMLSoundManagerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            dir = FenmoorTest::MakeTempDir("sound");
            shortTone = Wide(FenmoorTest::WriteTone(dir / "blip.wav", 880.0, 0.05));
            longTone = Wide(FenmoorTest::WriteTone(dir / "hum.wav", 220.0, 5.0));
            sounds = std::make_unique<ZAudio::SFMLSoundManager>();
            sounds->LoadSound("blip", shortTone);
            sounds->LoadSound("hum", longTone);
            ASSERT_TRUE(sounds->IsSoundLoaded("blip"));
            ASSERT_TRUE(sounds->IsSoundLoaded("hum"));
        }

        SoundHandle Loop(const std::string& name = "hum") { return sounds->PlaySound(name, Origin, 1.0f, 1.0f, true); }
        SoundHandle Once(const std::string& name = "blip") { return sounds->PlaySound(name, Origin, 1.0f, 1.0f, false); }
        void WaitFinished(SoundHandle h)
        {
            // The default three-second timeout easily covers blip's 50 ms.
            ASSERT_TRUE(AudioTest::WaitUntil([&] { return !sounds->IsSoundPlaying(h); })) << "handle " << h;
        }
        // A handle still names a voice exactly when its voice was not taken
        // for a later play: every voice reports a pitch above 0.
        bool StillFiled(SoundHandle h) const { return sounds->GetSoundPitch(h) > 0.0f; }

        std::filesystem::path dir;
        std::wstring shortTone;
        std::wstring longTone;
        std::unique_ptr<ZAudio::SFMLSoundManager> sounds;
    };

    TEST_F(SFMLSoundManagerTest, ThirtyTwoVoicesThenSoundsAreDroppedUntilOneIsStopped)
    {
        // Handles 1 to 32 fill every voice with a looping sound; the 33rd play has no voice and
        // returns 0.
        for (SoundHandle expected = 1; expected <= 32; ++expected)
            ASSERT_EQ(expected, Loop());
        EXPECT_EQ(0, Loop());
        EXPECT_TRUE(sounds->IsSoundPlaying(5));

        sounds->StopSound(5);
        EXPECT_FALSE(sounds->IsSoundPlaying(5));
        // Stopping handle 5 freed its voice; the next play takes it as handle 33, so handle 5 no
        // longer resolves and its volume reads 0.
        EXPECT_EQ(33, Loop());
        EXPECT_TRUE(sounds->IsSoundPlaying(33));
        EXPECT_FALSE(StillFiled(5));
        EXPECT_EQ(0.0f, sounds->GetSoundVolume(5));
        EXPECT_EQ(0, Loop());

        // Among stopped voices the one whose latest play is oldest goes first.
        sounds->StopSound(7);
        sounds->StopSound(3);
        // Handle 3's play is older than handle 7's, so handle 34 reuses voice 3 and handle 35 then
        // takes voice 7.
        EXPECT_EQ(34, Loop());
        EXPECT_FALSE(StillFiled(3));
        EXPECT_TRUE(StillFiled(7));
        EXPECT_EQ(35, Loop());
        EXPECT_FALSE(StillFiled(7));
        EXPECT_EQ(0, Loop());
        // Every voice still looping was left alone by all this reuse.
        for (SoundHandle h : {1, 2, 4, 6, 8, 32, 33, 34, 35})
            EXPECT_TRUE(sounds->IsSoundPlaying(h)) << h;
    }

    TEST_F(SFMLSoundManagerTest, UnusedVoicesGoFirstThenFinishedOnesBeforeAnyPlayingOne)
    {
        const SoundHandle blip = Once();
        ASSERT_EQ(1, blip);
        // Blip has finished, but its voice still holds handle 1 until another play needs it.
        WaitFinished(blip);
        // 31 unused voices remain: they are taken before the finished one.
        for (SoundHandle expected = 2; expected <= 32; ++expected)
            ASSERT_EQ(expected, Loop());
        EXPECT_TRUE(StillFiled(blip));
        // With no unused voice left, the finished one is taken before any playing one.
        EXPECT_EQ(33, Loop());
        EXPECT_FALSE(StillFiled(blip));
        EXPECT_EQ(0, Loop());
    }

    TEST_F(SFMLSoundManagerTest, VolumesAreClampedOnPlayOnlyAndScaledByTheMasterVolume)
    {
        sounds->SetMasterVolume(0.5f);
        EXPECT_EQ(0.5f, sounds->GetMasterVolume());
        // The expected value is the volume clamped to 0 to 1, times master 0.5, times 100. For
        // example 0.999 gives 49.95 and 2.0 is clamped to 1, giving 50. NaN gives 0 and infinity
        // gives 50.
        const struct { float volume; float expected; } cases[] = {
            {0.5f, 25.0f}, {0.999f, 49.95f}, {1.0f, 50.0f}, {2.0f, 50.0f},
            {0.0f, 0.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
            {std::numeric_limits<float>::infinity(), 50.0f},
        };
        for (const auto& c : cases)
        {
            const SoundHandle h = sounds->PlaySound("hum", Origin, 1.0f, c.volume, true);
            ASSERT_NE(0, h);
            EXPECT_NEAR(c.expected, sounds->GetSoundVolume(h), 0.01f) << "volume " << c.volume;
            // Stopping each case frees its voice, so the cases never run out of voices.
            sounds->StopSound(h);
        }

        const SoundHandle h = Loop();
        sounds->SetSoundVolume(h, 2.0f);
        // SetSoundVolume does not clamp: 2.0 × 0.5 × 100 = 100.
        EXPECT_NEAR(100.0f, sounds->GetSoundVolume(h), 0.01f);
        // The master volume reaches sounds started or re-set later only.
        sounds->SetMasterVolume(0.25f);
        EXPECT_NEAR(100.0f, sounds->GetSoundVolume(h), 0.01f);
        sounds->SetSoundVolume(h, 0.8f);
        // Setting the volume again applies the new master: 0.8 × 0.25 × 100 = 20.
        EXPECT_NEAR(20.0f, sounds->GetSoundVolume(h), 0.01f);
    }

    TEST_F(SFMLSoundManagerTest, PitchIsPassedOnUnchanged)
    {
        const SoundHandle h = sounds->PlaySound("hum", Origin, 1.5f, 1.0f, true);
        EXPECT_FLOAT_EQ(1.5f, sounds->GetSoundPitch(h));
        sounds->SetSoundPitch(h, 0.75f);
        EXPECT_FLOAT_EQ(0.75f, sounds->GetSoundPitch(h));
        // Handle h + 1 was never handed out, so it reports pitch 0.
        EXPECT_EQ(0.0f, sounds->GetSoundPitch(h + 1));
    }

    TEST_F(SFMLSoundManagerTest, SwitchingSoundOffRefusesNewSoundsButLetsPlayingOnesGoOn)
    {
        const SoundHandle playing = Loop();
        sounds->SetSoundEnabled(false);
        EXPECT_FALSE(sounds->IsSoundEnabled());
        EXPECT_EQ(0, Loop());
        EXPECT_EQ(0, Once());
        EXPECT_TRUE(sounds->IsSoundPlaying(playing));
        sounds->SetSoundEnabled(true);
        // The refused plays took no handle numbers, so the next one follows straight on from
        // playing.
        EXPECT_EQ(playing + 1, Loop());
    }

    // Handle 0 is "no sound": it never reaches the unused voices filed there.
    TEST_F(SFMLSoundManagerTest, HandleZeroAndUnknownHandlesFindNothing)
    {
        // No sound has played yet, so even handle 1 is unknown here, as are -1 and 2^40.
        for (SoundHandle h : {SoundHandle(0), SoundHandle(1), SoundHandle(-1), SoundHandle(1) << 40})
        {
            sounds->SetSoundVolume(h, 0.5f);
            sounds->SetSoundPitch(h, 2.0f);
            sounds->StopSound(h);
            EXPECT_FALSE(sounds->IsSoundPlaying(h)) << h;
            EXPECT_EQ(0.0f, sounds->GetSoundVolume(h)) << h;
            EXPECT_EQ(0.0f, sounds->GetSoundPitch(h)) << h;
        }
        EXPECT_EQ(0, Once("never-loaded"));
        // The unused voices were left as they were: a new play is at the
        // volume and pitch it asks for.
        const SoundHandle h = sounds->PlaySound("hum", Origin, 1.25f, 0.5f, true);
        // Handle 1 shows that none of the lookups or refused plays above used a handle number or
        // disturbed a voice.
        EXPECT_EQ(1, h);
        EXPECT_NEAR(50.0f, sounds->GetSoundVolume(h), 0.01f);
        EXPECT_FLOAT_EQ(1.25f, sounds->GetSoundPitch(h));
    }

    TEST_F(SFMLSoundManagerTest, LoadingANameTwiceKeepsTheFirstSound)
    {
        // Loading under a name that is already loaded is ignored.
        sounds->LoadSound("blip", longTone);
        const SoundHandle h = Once();
        ASSERT_NE(0, h);
        // The first sound lasts 50 ms; the second would last 5 s.
        EXPECT_TRUE(AudioTest::WaitUntil([&] { return !sounds->IsSoundPlaying(h); }, std::chrono::milliseconds(2000)));
    }

    TEST_F(SFMLSoundManagerTest, UnreadableFilesLoadNothingAndAreReported)
    {
        // A RIFF/WAVE header followed by a nonsense fmt chunk is recognised as a WAV file but
        // cannot be decoded.
        FenmoorTest::WriteFile(dir / "broken.wav", "RIFF\x10\0\0\0WAVEfmt nonsense");
        // The library would wait on a FIFO for ever.
        FenmoorTest::WatchedFifo fifo(dir / "fifo.wav");
        // why is empty for the missing and broken files, so their log line only has to contain the
        // path.
        const struct { const char* name; std::filesystem::path file; const char* why; } cases[] = {
            {"missing", dir / "missing.wav", ""},
            {"broken", dir / "broken.wav", ""},
            {"folder", dir, " is not a regular file (a folder)"},
            {"fifo", fifo.GetPath(), " is not a regular file (a FIFO)"},
        };
        for (const auto& c : cases)
        {
            AudioTest::LogCapture log;
            sounds->LoadSound(c.name, Wide(c.file));
            EXPECT_FALSE(sounds->IsSoundLoaded(c.name)) << c.name;
            EXPECT_EQ(0, Once(c.name)) << c.name;
            // Each failure is logged at level 2, naming the file and, for a folder or a FIFO, the
            // reason.
            EXPECT_TRUE(log.Contains(2, c.file.string() + c.why)) << c.name;
        }
        // Loading never opened the FIFO, or a read on it would have waited.
        EXPECT_FALSE(fifo.ReaderWaited());
    }

    TEST_F(SFMLSoundManagerTest, LoadsFromAPathWithNonAsciiCharacters)
    {
        // "tön.wav": the wide path is written by hand, so no locale is involved.
        FenmoorTest::WriteTone(dir / "t\xc3\xb6n.wav", 440.0, 0.2);
        sounds->LoadSound("umlaut", Wide(dir) + L"/t\u00f6n.wav");
        EXPECT_TRUE(sounds->IsSoundLoaded("umlaut"));
        EXPECT_NE(0, Once("umlaut"));
    }

    TEST_F(SFMLSoundManagerTest, UnloadingStopsEveryVoiceOfThatSoundOnly)
    {
        const SoundHandle hum1 = Loop("hum");
        const SoundHandle blip = Loop("blip");
        const SoundHandle hum2 = Loop("hum");
        sounds->UnloadSound("hum");
        EXPECT_FALSE(sounds->IsSoundLoaded("hum"));
        EXPECT_FALSE(sounds->IsSoundPlaying(hum1));
        EXPECT_FALSE(sounds->IsSoundPlaying(hum2));
        // Unloading hum stopped both hum voices but not the blip voice between them.
        EXPECT_TRUE(sounds->IsSoundPlaying(blip));
        // Once unloaded, the name plays nothing.
        EXPECT_EQ(0, Loop("hum"));

        sounds->UnloadSound("hum");
        // Unloading again, or unloading a name never loaded, does nothing.
        sounds->UnloadSound("never-loaded");
        EXPECT_TRUE(sounds->IsSoundPlaying(blip));
        // The stopped voices serve other sounds again.
        EXPECT_NE(0, Loop("blip"));
    }

    TEST(SoundManagerFactory, MakesTheSFMLManagerWithSoundOnAtFullVolume)
    {
        auto sounds = ZAudio::CreateSoundManager(nullptr);
        // The factory with a null argument yields the SFML manager, with sound on and master
        // volume 1.
        ASSERT_NE(nullptr, dynamic_cast<ZAudio::SFMLSoundManager*>(sounds.get()));
        EXPECT_TRUE(sounds->IsSoundEnabled());
        EXPECT_EQ(1.0f, sounds->GetMasterVolume());
    }
}
