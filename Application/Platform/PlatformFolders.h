#pragma once
#include "Platform/Environment.h"

#include <filesystem>
#include <string>

namespace Fenmoor::Platform
{
    // The folders the application is initialised with.
    struct PlatformFolders
    {
        std::filesystem::path program;    // holds the executable
        std::filesystem::path data;       // settings and progress databases
        std::filesystem::path documents;  // the user's own files
        std::filesystem::path temp;       // crash reports
    };

    // The running executable (/proc/self/exe); empty when it cannot be read.
    std::filesystem::path GetExecutablePath();
    std::filesystem::path GetExecutableDirectory();

    // HOME, else the user's password entry. Throws std::runtime_error when
    // neither names an absolute folder.
    std::filesystem::path GetHomeFolder(const Environment& environment = SystemEnvironment);

    // XDG_DATA_HOME, else ~/.local/share (a relative XDG value is ignored, as
    // the XDG base directory rules say).
    std::filesystem::path GetAppDataFolder(const Environment& environment = SystemEnvironment);
    std::filesystem::path GetUserDataDirectory(const std::string& programName,
                                               const Environment& environment = SystemEnvironment);

    // XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (XDG_CONFIG_HOME
    // defaulting to ~/.config), else ~/Documents.
    std::filesystem::path GetDocumentsFolder(const Environment& environment = SystemEnvironment);
    std::filesystem::path GetUserDocumentsDirectory(const std::string& programName,
                                                    const Environment& environment = SystemEnvironment);

    // TMPDIR, else /tmp.
    std::filesystem::path GetTempFolder(const Environment& environment = SystemEnvironment);

    PlatformFolders FindPlatformFolders(const std::string& programName,
                                        const Environment& environment = SystemEnvironment);

    // Creates the data folder and then the documents folder with every missing
    // parent; folders it creates are private to the user (0700). Throws
    // std::filesystem::filesystem_error naming the folder when one cannot be
    // created or the name is taken by something that is not a folder.
    void CreatePlatformFolders(const PlatformFolders& folders);

    // FindPlatformFolders, then CreatePlatformFolders. False, with problem
    // set to one line naming the folder and the reason, when a folder cannot
    // be found (no home folder) or created; the game then cannot start.
    bool PreparePlatformFolders(const std::string& programName, PlatformFolders& folders, std::string& problem,
                                const Environment& environment = SystemEnvironment);
}
