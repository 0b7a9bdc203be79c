#pragma once
#include <sstream>
#include <streambuf>

namespace ZAudio
{
    // On a machine without sound, opening the audio device makes three
    // libraries explain the failure on the standard error stream, about ten
    // lines in all: libasound's configuration errors, OpenAL Soft's "(EE)"
    // line and SFML's "Failed to open the audio device". Our own log says it
    // in one line. Constructed just before SFML opens the device, this keeps
    // the three quiet through their own means: libasound's error handler,
    // OpenAL Soft's ALSOFT_LOGLEVEL variable and, for the opening only,
    // SFML's sf::err() stream; what SFML said is passed on when a device did
    // open after all.
    //
    // A user who set ALSOFT_LOGLEVEL or LIBASOUND_DEBUG asked to hear the
    // audio libraries: then nothing is changed.
    class AudioLibraryQuiet
    {
    public:
        AudioLibraryQuiet();
        ~AudioLibraryQuiet();

        // After the opening: SFML's stream is given back, with what it said
        // while opening unless the device is missing.
        void EndOpening(bool deviceOpened);

        AudioLibraryQuiet(const AudioLibraryQuiet&) = delete;
        AudioLibraryQuiet& operator=(const AudioLibraryQuiet&) = delete;

        // Whether the libraries are kept quiet: the user set neither variable
        // (decided once, at the first opening of the process).
        static bool IsQuiet();

    private:
        std::stringbuf m_Said;
        std::streambuf* m_Previous = nullptr;
    };
}
