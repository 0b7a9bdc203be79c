#pragma once
#include "ZAudio/AudioLibraryQuiet.h"

#include <SFML/Audio/AlResource.hpp>

namespace ZAudio
{
    // Keeps the audio library's output device open for as long as it lives.
    //
    // The library opens its device, and makes its context current, only when
    // the first audio object is constructed, and closes it when the last one
    // is gone; before that, asking OpenAL for the current context says "none"
    // even on a machine with sound. A manager constructs one of these before
    // anything else, so its context test answers for the machine, and creates
    // its library objects only when a context exists: on a machine without
    // audio no object is made whose every call would fail and complain.
    //
    // The audio libraries are kept quiet while the device opens (the quiet
    // is a base constructed before the library's resource): on a machine
    // without sound the one warning below is all the user reads.
    class AudioDevice : private AudioLibraryQuiet, private sf::AlResource
    {
    public:
        // Logs one warning (naming the owner) when no context could be made.
        explicit AudioDevice(const char* owner);

        // Whether OpenAL has a current context now.
        static bool HasContext();

        // Whether the default output device opens, asked of OpenAL itself
        // (the device is closed again), without SFML reporting anything.
        static bool OutputDeviceOpens();

        AudioDevice(const AudioDevice&) = delete;
        AudioDevice& operator=(const AudioDevice&) = delete;
    };
}
