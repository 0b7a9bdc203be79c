// Without a sound device the managers' own warnings are all the user reads:
// libasound, OpenAL Soft and SFML keep their explanations to themselves,
// unless the user asked to hear them. OpenAL Soft is sent to an ALSA device
// that exists nowhere, so the device is missing on any machine.
#include "AudioTestSupport.h"
#include "OwnProcess.h"
#include "TestFolders.h"

#include "ZAudio/SFMLMusicManager.h"
#include "ZAudio/SFMLSoundManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{
    // What the process writes to its standard error (file descriptor 2,
    // where the three libraries write) from construction to Stop.
    class StderrCapture
    {
    public:
        explicit StderrCapture(const std::filesystem::path& file) : m_File(file)
        {
            std::fflush(stderr);
            m_Saved = ::dup(2);
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 2);
            ::close(fd);
        }
        ~StderrCapture() { Stop(); }

        std::string Stop()
        {
            if (m_Saved >= 0)
            {
                std::fflush(stderr);
                ::dup2(m_Saved, 2);
                ::close(m_Saved);
                m_Saved = -1;
            }
            return FenmoorTest::ReadFile(m_File);
        }

    private:
        std::filesystem::path m_File;
        int m_Saved = -1;
    };

    // ALSA is OpenAL Soft's only way out, to a device no machine has.
    void UseMissingAlsaDevice(const std::filesystem::path& dir)
    {
        const auto conf = dir / "alsoft.conf";
        FenmoorTest::WriteFile(conf, "[alsa]\ndevice = fenmoor-no-such-device\n");
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "alsa", 1);
        ::unsetenv("LIBASOUND_DEBUG");
    }

    // Both managers made and gone; what the process wrote to its standard
    // error meanwhile.
    std::string OpenBothManagers(const std::filesystem::path& dir, bool& hadDevice)
    {
        StderrCapture errors(dir / "stderr.txt");
        {
            ZAudio::SFMLSoundManager sounds;
            ZAudio::SFMLMusicManager music;
            hadDevice = ZAudio::AudioDevice::HasContext();
        }
        return errors.Stop();
    }
}

TEST(QuietAudioLibrariesOwnProcess, WithoutADeviceOnlyOurLinesSaySo)
{
    FENMOOR_REQUIRE_OWN_PROCESS();
    const auto dir = FenmoorTest::MakeTempDir("quiet");
    UseMissingAlsaDevice(dir);
    ::unsetenv("ALSOFT_LOGLEVEL");

    AudioTest::LogCapture log;
    bool hadDevice = false;
    const std::string errors = OpenBothManagers(dir, hadDevice);
    ASSERT_FALSE(hadDevice) << "the ALSA device exists after all";
    EXPECT_EQ(errors, "");
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_TRUE(log.Contains(2, "Sound manager: no audio device"));
    EXPECT_TRUE(log.Contains(2, "Music manager: no audio device"));
}

TEST(QuietAudioLibrariesOwnProcess, AUserWhoSetTheLogLevelHearsTheLibraries)
{
    FENMOOR_REQUIRE_OWN_PROCESS();
    const auto dir = FenmoorTest::MakeTempDir("loud");
    UseMissingAlsaDevice(dir);
    ::setenv("ALSOFT_LOGLEVEL", "1", 1);

    AudioTest::LogCapture log;
    bool hadDevice = false;
    const std::string errors = OpenBothManagers(dir, hadDevice);
    ASSERT_FALSE(hadDevice) << "the ALSA device exists after all";
    EXPECT_NE(errors.find("ALSA lib"), std::string::npos) << errors;
    EXPECT_NE(errors.find("(EE)"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Failed to open the audio device"), std::string::npos) << errors;
    EXPECT_TRUE(log.Contains(2, "Sound manager: no audio device"));
}
