// Prints the window settings a data folder's platform-data.db holds, as
// "width height fullscreen border aaLevel vsync", or "none" when the file or
// its row does not exist. For the end-to-end tests; reads through the game's
// own store, so the file's key and schema are the game's.
#include "Platform/PlatformSaveData.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <data folder>\n";
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    if (!std::filesystem::exists(folder / Fenmoor::Platform::PlatformDataFileName))
    {
        std::cout << "none\n";
        return 0;
    }
    Fenmoor::Platform::PlatformSaveData store(folder);
    Fenmoor::Platform::WindowSettings settings;
    if (!store.LoadWindowSettings(settings))
    {
        std::cout << "none\n";
        return 0;
    }
    std::cout << settings.width << ' ' << settings.height << ' ' << settings.fullscreen << ' ' << settings.border
              << ' ' << settings.aaLevel << ' ' << settings.vsync << '\n';
    return 0;
}
