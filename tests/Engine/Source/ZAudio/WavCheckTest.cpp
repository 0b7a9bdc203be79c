// WAV files are checked before the audio library reads them: it trusts the
// header, and a damaged one makes it divide by zero or allocate gigabytes.
#include "AudioTestSupport.h"
#include "DataBuilder/WavFileWriter.h"
#include "TestFolders.h"

#include "ZAudio/SFMLMusicManager.h"
#include "ZAudio/SFMLSoundManager.h"
#include "ZAudio/WavCheck.h"
#include "ZAudio/WavFileFormat.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using AudioTest::Wide;

namespace
{
    namespace Format = ZAudio::WavFileFormat;

    std::vector<int16_t> Tone(std::size_t count)
    {
        std::vector<int16_t> samples;
        for (std::size_t i = 0; i < count; ++i)
            samples.push_back(static_cast<int16_t>(8000.0 * std::sin(0.05 * double(i))));
        return samples;
    }

    // A second of a tone, as the data builder writes it.
    std::vector<char> GoodWav() { return Fenmoor::DataBuilder::WavFileBytes(22050, 1, Tone(22050)); }

    // Offsets in a file the writer made.
    constexpr std::size_t FmtIdAt = 12, FmtSizeAt = 16, FormatAt = 20, ChannelsAt = 22, RateAt = 24,
                          BlockAlignAt = 32, BitsAt = 34, DataIdAt = 36, DataSizeAt = 40;

    void Put16(std::vector<char>& bytes, std::size_t at, uint16_t v) { std::memcpy(&bytes[at], &v, 2); }
    void Put32(std::vector<char>& bytes, std::size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }

    // The same samples in the extensible layout, with the given sub-format.
    std::vector<char> ExtensibleWav(const uint8_t (&subFormat)[16], uint16_t validBits = 16)
    {
        const std::vector<char> plain = GoodWav();
        std::vector<char> bytes(plain.begin(), plain.begin() + DataIdAt);
        Put32(bytes, FmtSizeAt, Format::ExtensibleFmtSize);
        Put16(bytes, FormatAt, Format::FormatExtensible);
        for (uint16_t v : {uint16_t(22), validBits})
            bytes.insert(bytes.end(), {char(v & 0xff), char(v >> 8)});
        bytes.insert(bytes.end(), {4, 0, 0, 0}); // front centre
        bytes.insert(bytes.end(), subFormat, subFormat + 16);
        bytes.insert(bytes.end(), plain.begin() + DataIdAt, plain.end());
        return bytes;
    }

    struct Damage
    {
        const char* name;
        std::function<void(std::vector<char>&)> apply;
        const char* reason;
    };

    const std::vector<Damage>& Damages()
    {
        static const std::vector<Damage> damages = {
            // The "fmt " chunk then reads as an unknown one: the library
            // meets the samples without a sample size and divides by it.
            {"fmt id changed", [](auto& b) { b[FmtIdAt + 2] = 'X'; }, "\"data\" chunk comes before any \"fmt \""},
            {"fmt cut to 8 bytes", [](auto& b) { Put32(b, FmtSizeAt, 8); }, "\"fmt \" chunk has 8 bytes"},
            {"fmt past the end", [](auto& b) { Put32(b, FmtSizeAt, 0x7fffffff); }, "\"fmt \" chunk runs past the end"},
            {"float format", [](auto& b) { Put16(b, FormatAt, 3); }, "format 3 is not PCM"},
            {"no channels", [](auto& b) { Put16(b, ChannelsAt, 0); }, "0 channels"},
            {"3 channels", [](auto& b) { Put16(b, ChannelsAt, 3), Put16(b, BlockAlignAt, 6); }, "3 channels"},
            {"rate 0", [](auto& b) { Put32(b, RateAt, 0); }, "sample rate 0 "},
            {"rate 4294967295", [](auto& b) { Put32(b, RateAt, 0xffffffff); }, "sample rate 4294967295"},
            {"12 bits", [](auto& b) { Put16(b, BitsAt, 12); }, "12 bits per sample"},
            {"block alignment 0", [](auto& b) { Put16(b, BlockAlignAt, 0); }, "block alignment 0 is not 2"},
            // 5 KB claiming 4 GiB: the library would allocate the claim.
            {"data size 0xffffffff", [](auto& b) { Put32(b, DataSizeAt, 0xffffffff); },
             "\"data\" chunk claims 4294967295 bytes but 44100 follow"},
            {"data size 0", [](auto& b) { Put32(b, DataSizeAt, 0); }, "holds no whole sample"},
            {"data id changed", [](auto& b) { b[DataIdAt] = 'D'; }, "no \"data\" chunk"},
            {"cut after the fmt chunk", [](auto& b) { b.resize(DataIdAt + 4); }, "no \"data\" chunk"},
            {"cut after the header", [](auto& b) { b.resize(Format::HeaderSize); }, "no \"fmt \" chunk"},
            {"unknown chunk past the end", [](auto& b) { b[DataIdAt] = 1, Put32(b, DataSizeAt, 0xfffffff0); },
             "chunk \"\\x01ata\" runs past the end"},
            {"extensible, not PCM", [](auto& b) { const uint8_t f[16] = {3}; b = ExtensibleWav(f); },
             "extensible format is not PCM"},
            {"extensible, 12 valid bits", [](auto& b) { b = ExtensibleWav(Format::PcmSubFormat, 12); },
             "valid bits per sample (12) differ"},
        };
        return damages;
    }

    // What the library makes of a file the check let through: it must open
    // and give every sample the header promises.
    void ExpectTheLibraryReadsIt(const std::vector<char>& bytes, uint64_t samples, const std::string& name)
    {
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromMemory(bytes.data(), bytes.size())) << name;
        EXPECT_EQ(samples, file.getSampleCount()) << name;
        std::vector<int16_t> read(samples);
        EXPECT_EQ(samples, file.read(read.data(), samples)) << name;
    }
}

TEST(WavCheck, FilesTheLibraryPlaysPass)
{
    struct Good
    {
        const char* name;
        std::vector<char> bytes;
        uint64_t samples;
    };
    std::vector<char> withList = GoodWav();
    // A chunk the library skips, before the samples.
    const char list[] = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
    withList.insert(withList.begin() + DataIdAt, list, list + sizeof list);
    std::vector<char> trailing = GoodWav();
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    const std::vector<Good> goods = {
        {"mono", GoodWav(), 22050},
        {"stereo", Fenmoor::DataBuilder::WavFileBytes(44100, 2, Tone(200)), 200},
        {"one sample", Fenmoor::DataBuilder::WavFileBytes(8000, 1, Tone(1)), 1},
        {"extensible PCM", ExtensibleWav(Format::PcmSubFormat), 22050},
        {"with a LIST chunk", withList, 22050},
        {"with bytes after the data", trailing, 22050},
    };
    for (const Good& good : goods)
    {
        EXPECT_EQ("", ZAudio::CheckWavBytes(good.bytes.data(), good.bytes.size())) << good.name;
        ExpectTheLibraryReadsIt(good.bytes, good.samples, good.name);
    }
    // Not WAV at all: left to the library's other readers, which refuse it.
    for (const std::string& other : {std::string(), std::string("OggS and more"), std::string("RIFF\0\0\0\0AVI ", 12)})
        EXPECT_EQ("", ZAudio::CheckWavBytes(other.data(), other.size())) << other;
}

TEST(WavCheck, EveryDamageIsRefusedWithItsReason)
{
    for (const Damage& damage : Damages())
    {
        std::vector<char> bytes = GoodWav();
        damage.apply(bytes);
        const std::string reason = ZAudio::CheckWavBytes(bytes.data(), bytes.size());
        EXPECT_NE(std::string::npos, reason.find(damage.reason)) << damage.name << ": \"" << reason << "\"";
    }
}

TEST(WavCheck, AFileIsCheckedAsItsBytesAre)
{
    const auto dir = FenmoorTest::MakeTempDir("wav-check");
    for (const Damage& damage : Damages())
    {
        std::vector<char> bytes = GoodWav();
        damage.apply(bytes);
        const auto file = dir / "damaged.wav";
        FenmoorTest::WriteFile(file, std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(ZAudio::CheckWavBytes(bytes.data(), bytes.size()), ZAudio::CheckWavFile(file.string())) << damage.name;
    }
    // A file that cannot be read is the library's to report.
    EXPECT_EQ("", ZAudio::CheckWavFile((dir / "missing.wav").string()));
}

// The managers refuse a damaged file with one warning naming it and play on:
// before the check, the first two damages ended the process (SIGFPE) or
// stalled it for seconds allocating 4 GiB.
TEST(WavCheck, TheManagersRefuseADamagedFileAndPlayOn)
{
    const auto dir = FenmoorTest::MakeTempDir("wav-managers");
    const auto good = dir / "good.wav";
    const std::vector<char> goodBytes = Fenmoor::DataBuilder::WavFileBytes(22050, 1, Tone(22050 * 10));
    FenmoorTest::WriteFile(good, std::string(goodBytes.begin(), goodBytes.end()));
    ZAudio::SFMLSoundManager sounds;
    ZAudio::SFMLMusicManager music;
    ASSERT_NE(nullptr, music.GetMusicStream()) << "an audio device (OpenAL's null output)";
    ASSERT_TRUE(music.PlayMusic(Wide(good), true));
    for (const char* name : {"fmt id changed", "data size 0xffffffff", "rate 0"})
    {
        SCOPED_TRACE(name);
        std::vector<char> bytes = GoodWav();
        for (const Damage& damage : Damages())
            if (std::string(damage.name) == name)
                damage.apply(bytes);
        const auto file = dir / (std::string(name) + ".wav");
        FenmoorTest::WriteFile(file, std::string(bytes.begin(), bytes.end()));

        AudioTest::LogCapture log;
        sounds.LoadSound("damaged", Wide(file));
        EXPECT_FALSE(sounds.IsSoundLoaded("damaged"));
        EXPECT_FALSE(music.PlayMusic(Wide(file), true));
        EXPECT_FALSE(music.PlayVoice(file.string()));
        ASSERT_EQ(3, log.Count(2));
        for (const char* refusal : {"Sound \"damaged\" not loaded: ", "Music not played: ", "Voice line not played: "})
            EXPECT_TRUE(log.Contains(2, refusal + file.string() + " is a damaged WAV file: ")) << refusal;
        EXPECT_EQ(sf::SoundSource::Playing, music.GetMusicStream()->getStatus()) << "the music plays on";
    }
    sounds.LoadSound("good", Wide(good));
    EXPECT_TRUE(sounds.IsSoundLoaded("good"));
}
