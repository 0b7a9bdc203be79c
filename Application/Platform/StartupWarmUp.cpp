#include "Platform/StartupWarmUp.h"

#include "ZAudio/AudioDevice.h"
#include "ZAudio/AudioLibraryQuiet.h"

#include <SFML/Audio/AlResource.hpp>
#include <SFML/Window/GlResource.hpp>

namespace Fenmoor::Platform
{
    namespace
    {
        // The first of each kind makes SFML set up what all of them share.
        struct GraphicsDriver : sf::GlResource
        {
        };
        struct AudioDevice : sf::AlResource
        {
        };
    }

    struct StartupWarmUp::Held
    {
        std::unique_ptr<GraphicsDriver> graphics;
        std::unique_ptr<AudioDevice> audio;
    };

    StartupWarmUp::StartupWarmUp() : m_Held(std::make_unique<Held>()) {}

    StartupWarmUp::~StartupWarmUp()
    {
        FinishGraphics();
        FinishAudio();
    }

    void StartupWarmUp::StartGraphics()
    {
        if (!m_Graphics.joinable() && !m_Held->graphics)
            m_Graphics = std::thread([held = m_Held.get()] { held->graphics = std::make_unique<GraphicsDriver>(); });
    }

    void StartupWarmUp::FinishGraphics()
    {
        if (m_Graphics.joinable())
            m_Graphics.join();
    }

    void StartupWarmUp::StartAudio()
    {
        if (m_Audio.joinable() || m_Held->audio)
            return;
        // Decided here, before any audio library speaks and before the
        // thread starts: it sets the libraries' own variables.
        const bool quiet = ZAudio::AudioLibraryQuiet::IsQuiet();
        m_Audio = std::thread([held = m_Held.get(), quiet] {
            // SFML reports a missing device on its error stream, which the
            // main thread uses meanwhile (for the window). Without a device
            // the warm-up therefore leaves the opening to the sound manager,
            // on the main thread, where that report is kept quiet. With one,
            // the device is opened twice, here and off the main thread.
            if (!quiet || ZAudio::AudioDevice::OutputDeviceOpens())
                held->audio = std::make_unique<AudioDevice>();
        });
    }

    void StartupWarmUp::FinishAudio()
    {
        if (m_Audio.joinable())
            m_Audio.join();
    }
}
