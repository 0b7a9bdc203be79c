/*
 * Declares the screen-recording interface and its factory; an implementation reports whether
 * recording is available, running or has left a recording, and starts and stops it with an integer
 * of options.
 */
#pragma once
#include <cstdint>
#include <memory>

namespace ZEngine { class Application; }

namespace ZRecording
{
    // Screen recording of game play.
    class IRecordingManager
    {
    public:
        // Virtual so that deleting through the unique_ptr the factory returns runs the derived
        // destructor.
        virtual ~IRecordingManager() = default;
        virtual bool IsRecordingAvailable() const = 0;
        virtual bool IsRecording() const = 0;
        virtual bool HasRecording() const = 0;
        virtual void StartRecording(int32_t options) = 0;
        virtual void StopRecording(int32_t options) = 0;
    };

    // The application is not used.
    std::unique_ptr<IRecordingManager> CreateRecordingManager(ZEngine::Application* application);
}
