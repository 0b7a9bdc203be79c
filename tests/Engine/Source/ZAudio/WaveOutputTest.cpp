#include "AudioTestSupport.h"
#include "OwnProcess.h"
#include "TestFolders.h"
#include "WavWriter.h"

#include "ZAudio/SFMLMusicManager.h"
#include "ZAudio/SFMLSoundManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>
#include <thread>

using AudioTest::Wide;

namespace
{
    struct SoxStat
    {
        double rmsAmplitude = -1.0;
        double roughFrequency = -1.0;
        double lengthSeconds = -1.0;
        std::string text;
    };

    // The number after "<name>:" on the line of sox's report that starts
    // with the name (its words separated by any blanks); -1 when absent.
    double Field(const std::string& text, const std::vector<std::string>& words)
    {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line))
        {
            std::istringstream in(line);
            bool matches = true;
            std::string word;
            for (size_t i = 0; i < words.size() && matches; ++i)
                matches = static_cast<bool>(in >> word) && word == words[i] + (i + 1 == words.size() ? ":" : "");
            double value = 0.0;
            if (matches && in >> value)
                return value;
        }
        return -1.0;
    }

    // What sox measures of a sound file, with leading and trailing silence
    // (before the first sound and after the device's last buffer) cut off.
    SoxStat Measure(const std::filesystem::path& file)
    {
        const std::string command =
            "sox '" + file.string() + "' -n channels 1 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse stat 2>&1";
        SoxStat stat;
        if (FILE* pipe = ::popen(command.c_str(), "r"))
        {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe))
                stat.text += buffer;
            ::pclose(pipe);
        }
        stat.rmsAmplitude = Field(stat.text, {"RMS", "amplitude"});
        stat.roughFrequency = Field(stat.text, {"Rough", "frequency"});
        stat.lengthSeconds = Field(stat.text, {"Length", "(seconds)"});
        return stat;
    }

    class WaveOutputOwnProcess : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_OWN_PROCESS();
            dir = FenmoorTest::MakeTempDir("wave");
            output = dir / "out.wav";
            FenmoorTest::WriteFile(dir / "alsoft.conf",
                                   "[general]\ndrivers = wave\n[wave]\nfile = " + output.string() + "\n");
            // Read by the audio library once, when the first device opens.
            ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
            ::unsetenv("ALSOFT_DRIVERS");
        }

        std::filesystem::path dir;
        std::filesystem::path output;
    };

    // Everything the device mixed lands in the wave file when the device
    // closes: with the last audio object.
    TEST_F(WaveOutputOwnProcess, ASoundEffectIsHeardAtThePitchItWasPlayedAt)
    {
        const auto tone = FenmoorTest::WriteTone(dir / "a440.wav", 440.0, 1.0, 0.5);
        {
            ZAudio::SFMLSoundManager sounds;
            sounds.LoadSound("a", Wide(tone));
            const ZAudio::SoundHandle h = sounds.PlaySound("a", b2Vec2(3.0f, 4.0f), 1.5f, 1.0f, false);
            ASSERT_NE(0, h);
            ASSERT_TRUE(AudioTest::WaitUntil([&] { return !sounds.IsSoundPlaying(h); }));
        }
        const SoxStat stat = Measure(output);
        EXPECT_GT(stat.rmsAmplitude, 0.1) << stat.text;
        EXPECT_NEAR(660.0, stat.roughFrequency, 20.0) << stat.text;
        // 1 s of tone at 1.5 times the speed.
        EXPECT_NEAR(0.67, stat.lengthSeconds, 0.1) << stat.text;
    }

    // The device writes a new file each time it opens, so each stream is
    // heard on its own.
    TEST_F(WaveOutputOwnProcess, MusicStreamsAtItsVolumeAndVoiceLinesAtFullVolume)
    {
        const auto song = FenmoorTest::WriteTone(dir / "song.wav", 330.0, 0.6, 0.8);
        const auto line = FenmoorTest::WriteTone(dir / "line.wav", 880.0, 0.6, 0.8);
        {
            ZAudio::SFMLMusicManager music;
            ASSERT_TRUE(music.PlayMusic(Wide(song), false));
            music.SetMusicVolume(0.25f);
            ASSERT_TRUE(AudioTest::WaitUntil(
                [&] { return music.GetMusicStream()->getStatus() == sf::SoundSource::Stopped; }));
        }
        const SoxStat songStat = Measure(output);
        EXPECT_NEAR(330.0, songStat.roughFrequency, 15.0) << songStat.text;

        {
            ZAudio::SFMLMusicManager music;
            music.SetMusicVolume(0.25f);
            ASSERT_TRUE(music.PlayVoice(line.string()));
            ASSERT_TRUE(AudioTest::WaitUntil(
                [&] { return music.GetVoiceStream()->getStatus() == sf::SoundSource::Stopped; }));
        }
        const SoxStat lineStat = Measure(output);
        EXPECT_NEAR(880.0, lineStat.roughFrequency, 30.0) << lineStat.text;

        // The music was played at a quarter of the voice line's volume.
        EXPECT_GT(songStat.rmsAmplitude, 0.02) << songStat.text;
        EXPECT_NEAR(0.25, songStat.rmsAmplitude / lineStat.rmsAmplitude, 0.05)
            << songStat.text << lineStat.text;
    }
}
