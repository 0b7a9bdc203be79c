/*
 * Declares the interface for full-screen video playback and a factory that returns it as an owned
 * pointer, which callers delete through the virtual destructor.
 */
#pragma once
#include <cstdint>
#include <memory>

namespace ZEngine { class Application; }

namespace ZVideo
{
    // Full-screen video playback.
    class IVideoManager
    {
    public:
        virtual ~IVideoManager() = default;
        virtual bool IsVideoPlaying() const = 0;
        virtual void PlayVideo(int32_t videoId) = 0;
    };

    // The application is not used.
    std::unique_ptr<IVideoManager> CreateVideoManager(ZEngine::Application* application);
}
