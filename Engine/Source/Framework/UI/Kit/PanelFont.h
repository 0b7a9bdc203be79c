#pragma once
#include <memory>

namespace ZEngine
{
    class Application;
    class Font;
}

namespace App
{
    // The panel kit's one face, "VeraMono.ttf" in the resource folder's
    // Media/Font, at the given pixel size from the process's font cache.
    // Null when it cannot be loaded: the kit then draws its panels without
    // text. A file that is missing or failed to load is logged once (level
    // 3) and not tried again, rather than once per button.
    std::shared_ptr<ZEngine::Font> GetPanelFont(ZEngine::Application* application, int pixelSize);

    // Pixel sizes per unit of a panel's scale.
    constexpr float PanelTextSize = 9.0f;
    constexpr float PanelHeadingSize = 16.0f;
}
