// The WAV check from arbitrary bytes. What it lets through goes on to the
// audio library's reader, as the sound and music managers hand it on: the
// reader must open it without crashing, promise no more samples than the
// bytes hold (a sound buffer allocates the promise) and read them. Bytes
// that are no WAV file are left alone: the check passes them on to the
// library's other readers (FLAC, Ogg), whose compressed samples may well
// outnumber their bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/Err.hpp>

#include "ZAudio/WavCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The library explains each file it refuses; keep that out of the way.
    sf::err().rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return 0;
    if (!ZAudio::CheckWavBytes(bytes, size).empty())
        return 0;
    sf::InputSoundFile file;
    if (!file.openFromMemory(bytes, size))
        return 0;
    if (file.getSampleCount() > size || file.getChannelCount() == 0 || file.getSampleRate() == 0)
        std::abort();
    std::vector<int16_t> samples(4096);
    uint64_t total = 0;
    while (const uint64_t read = file.read(samples.data(), samples.size()))
        total += read;
    if (total > file.getSampleCount())
        std::abort();
    file.getDuration();
    return 0;
}
