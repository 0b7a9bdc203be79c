/*
 * Tells, once the library's resource base has opened its device, whether OpenAL got a context.
 */
#include "ZAudio/AudioDevice.h"

#include "ZLog/Log.h"

#include <AL/alc.h>
#include <string>

namespace ZAudio
{
    AudioDevice::AudioDevice(const char* owner)
    {
        // Bases are built before this body, so the quiet ends here, replaying SFML's messages only
        // when a context exists.
        EndOpening(HasContext());
        if (!HasContext())
            ZLog::Log::GetInstance()->Write(2, "", std::string(owner) + ": no audio device, playing nothing");
    }

    bool AudioDevice::HasContext()
    {
        return alcGetCurrentContext() != nullptr;
    }

    bool AudioDevice::OutputDeviceOpens()
    {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device)
            return false;
        alcCloseDevice(device);
        return true;
    }
}
