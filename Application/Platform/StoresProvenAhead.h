#pragma once
#include <filesystem>

namespace Fenmoor::Platform
{
    // Proves the stores the application opens as it initialises (the
    // achievements' and the project's persistent data) ahead of it (see
    // SQLite3/ProvenAhead.h): each proof derives a key, tens of milliseconds
    // that the main routine spends while the graphics driver loads rather
    // than after the window opened. The application's openings then take the
    // proven connections.
    void ProveApplicationStoresAhead(const std::filesystem::path& dataFolder);
}
