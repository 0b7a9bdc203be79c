#pragma once
#include "DataBuilder/ProjectFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // The demo's sound effects, each a sample of the same name so that the
    // sound set a behaviour names plays it: the player character's "jump",
    // "land", "step", "death", "restart" and the doors' "win". Short tones
    // made here (16-bit mono PCM) rather than committed.
    std::vector<FileEntryRecord> DemoSamples();
    // Writes them as mediaDir/"Samples"/<name>.wav.
    void BuildDemoSounds(const std::filesystem::path& mediaDir);

    // Samples (-1 to 1) at rate, as the bytes of a 16-bit mono PCM WAV file.
    std::vector<char> MonoWav(uint32_t rate, const std::vector<double>& samples);
}
