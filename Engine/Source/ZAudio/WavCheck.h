#pragma once
#include <cstddef>
#include <string>

namespace ZAudio
{
    // What makes a WAV file unsafe to hand to the audio library, which trusts
    // its header: a damaged "fmt " chunk makes it divide by zero, a data size
    // beyond the file makes it allocate what the size claims. The chunks are
    // walked as the library walks them (back to back, no pad byte), and the
    // format (PCM, 8/16/24/32 bits), channel count, sample rate, block
    // alignment and data size (inside the file, at least one block) must all
    // be ones it plays. Answers the reason, or an empty string when the file
    // is fine or is no WAV file at all (the library's other readers, or its
    // own refusal, deal with that).
    std::string CheckWavBytes(const char* data, std::size_t size);
    // The same for a file; an unreadable file is left to the library, which
    // reports it.
    std::string CheckWavFile(const std::string& utf8Path);
}
