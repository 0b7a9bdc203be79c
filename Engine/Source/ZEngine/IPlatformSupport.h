#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZEngine
{
    class Application;

    // What the user interface asks of the platform: opening links, leaving
    // the program, and reading or changing the graphics settings. The
    // graphics operations do nothing unless a platform has such settings.
    class IPlatformSupport
    {
    public:
        // Width and height in pixels.
        using Resolution = std::pair<uint32_t, uint32_t>;

        virtual ~IPlatformSupport() = default;

        // external: a per-link setting of the caller that platforms may use.
        virtual void OpenUrl(const std::string& url, bool external) = 0;
        virtual bool CanOpenUrl(const std::string& url) = 0;
        // Platform-specific hooks that nothing in the engine calls.
        virtual void SendPlatformCommand(const std::string& command) = 0;
        virtual bool HasPlatformFeature(const std::string& feature) = 0;
        virtual bool IsPlatformFeatureAllowed(const std::string& feature) = 0;
        // Ends the process at once, without the orderly shut-down.
        virtual void ExitApplication() = 0;
        // Whether the menu's back action leaves the program.
        virtual void SetMenuIsExit(bool isExit) = 0;
        virtual void RefreshPlatformState() {}

        // Appends the available sizes; current and native are set.
        virtual void GetResolutions(std::vector<Resolution>& resolutions, Resolution& current, Resolution& native)
        {
            (void)resolutions;
            (void)current;
            (void)native;
        }
        // Appends the window mode names; current is set.
        virtual void GetWindowModes(std::vector<std::string>& modes, std::string& current)
        {
            (void)modes;
            (void)current;
        }
        virtual void GetAntiAliasing(bool& enabled) { (void)enabled; }
        virtual void GetVsync(bool& enabled) { (void)enabled; }
        // Takes effect when the platform next rebuilds its window.
        virtual void ApplyGraphicsSettings(const Resolution& size, const std::string& mode, bool antiAliasing,
                                           bool vsync)
        {
            (void)size;
            (void)mode;
            (void)antiAliasing;
            (void)vsync;
        }
    };

    // The platform layer defines it (each executable links exactly one
    // platform layer); Application::Initialise calls it.
    std::unique_ptr<IPlatformSupport> CreatePlatformSupport(Application* application);
}
