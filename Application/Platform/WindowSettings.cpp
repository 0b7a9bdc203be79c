/*
 * Maps between the size a window really has and the size the settings keep, where 0 x 0 means the
 * desktop size, so a window that fills the desktop is stored as following it.
 */
#include "Platform/WindowSettings.h"

namespace Fenmoor::Platform
{
    bool WindowSettings::operator==(const WindowSettings& other) const
    {
        return width == other.width && height == other.height && fullscreen == other.fullscreen &&
               border == other.border && aaLevel == other.aaLevel && vsync == other.vsync;
    }

    WindowSize ToStoredSize(WindowSize size, WindowSize desktop)
    {
        return size == desktop ? WindowSize{} : size;
    }

    WindowSettings ObtainedWindowSettings(const WindowSettings& requested, WindowSize obtainedSize,
                                          uint32_t obtainedAntialiasing, WindowSize desktop)
    {
        WindowSettings obtained = requested;
        const WindowSize stored = ToStoredSize(obtainedSize, desktop);
        obtained.width = stored.width;
        obtained.height = stored.height;
        // Only a refusal is recorded: when samples were obtained, the requested level stays rather
        // than the sample count.
        if (obtainedAntialiasing == 0)
            obtained.aaLevel = 0;
        return obtained;
    }

    std::optional<WindowSettings> ResizedWindowSettings(const WindowSettings& current, WindowSize size,
                                                        WindowSize desktop)
    {
        // A zero side is checked on its own, so 800 x 0 is not kept either.
        if (size.width == 0 || size.height == 0)
            return std::nullopt;
        WindowSettings resized = current;
        // A resize to the desktop size, such as 1920 x 1080 on a 1920 x 1080 desktop, is stored as
        // 0 x 0.
        const WindowSize stored = ToStoredSize(size, desktop);
        resized.width = stored.width;
        resized.height = stored.height;
        return resized;
    }
}
