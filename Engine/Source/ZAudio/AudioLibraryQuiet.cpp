#include "ZAudio/AudioLibraryQuiet.h"

#include <SFML/System/Err.hpp>

#include <cstdlib>
#include <dlfcn.h>

namespace ZAudio
{
    namespace
    {
        // libasound's error handler and the call that installs it
        // (alsa/error.h); the library is loaded by OpenAL Soft at run time,
        // so it is reached the same way here.
        typedef void (*AlsaErrorHandler)(const char* file, int line, const char* function, int err,
                                         const char* format, ...);
        typedef int (*AlsaSetErrorHandler)(AlsaErrorHandler handler);

        void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

        // The same library OpenAL Soft will load: the handler is its global
        // state, so it stays loaded for the life of the process.
        void QuietenAlsa()
        {
            void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
            if (!alsa)
                return; // no libasound: it cannot speak either
            if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(&IgnoreAlsaError);
        }

        bool DecideOnce()
        {
            if (std::getenv("ALSOFT_LOGLEVEL") || std::getenv("LIBASOUND_DEBUG"))
                return false;
            // OpenAL Soft reads it when it first initialises, at the first
            // device opened, which is after this.
            setenv("ALSOFT_LOGLEVEL", "0", 0);
            QuietenAlsa();
            return true;
        }
    }

    bool AudioLibraryQuiet::IsQuiet()
    {
        static const bool quiet = DecideOnce();
        return quiet;
    }

    AudioLibraryQuiet::AudioLibraryQuiet()
    {
        if (IsQuiet())
            m_Previous = sf::err().rdbuf(&m_Said);
    }

    AudioLibraryQuiet::~AudioLibraryQuiet() { EndOpening(true); }

    void AudioLibraryQuiet::EndOpening(bool deviceOpened)
    {
        if (!m_Previous)
            return;
        sf::err().rdbuf(m_Previous);
        m_Previous = nullptr;
        if (deviceOpened)
            sf::err() << m_Said.str();
        m_Said.str(std::string());
    }
}
