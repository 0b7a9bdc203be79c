#pragma once
#include <memory>
#include <thread>

namespace Fenmoor::Platform
{
    // Start-up work that the first frame waits for but that need not run on
    // the main thread, started early on threads of its own:
    //  - the graphics driver (SFML's shared OpenGL context, which loads the
    //    driver) while the main routine reads folders, the settings store and
    //    the options;
    //  - the audio device (SFML's, which the sound manager then finds open)
    //    while the window is being created; on a machine without one, the
    //    warm-up finds that out quietly and leaves the rest to the sound
    //    manager.
    // Each is joined before the step that needs it, so nothing happens in a
    // different order as seen from the game; the main thread makes no X
    // calls while the graphics driver loads. Each warm-up holds its SFML
    // resource until the warm-up object goes, by which time the window and
    // the application hold their own: the driver and device stay loaded.
    class StartupWarmUp
    {
    public:
        StartupWarmUp();
        ~StartupWarmUp();
        StartupWarmUp(const StartupWarmUp&) = delete;
        StartupWarmUp& operator=(const StartupWarmUp&) = delete;

        void StartGraphics();
        // Before the window is created.
        void FinishGraphics();
        void StartAudio();
        // Before the application is initialised.
        void FinishAudio();

    private:
        struct Held;
        std::unique_ptr<Held> m_Held;
        std::thread m_Graphics;
        std::thread m_Audio;
    };
}
