#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace ZUtil
{
    // Every data file the game reads (project, levels, texture groups,
    // textures, animation sets, fonts, sounds, music, shaders) must be a
    // regular file. Anything else is refused before a byte is read: a FIFO
    // opened plainly waits for a writer for ever, a folder opens and fails
    // only on its first read, a device never ends. A symbolic link is
    // followed (an installed game's data may be links) and what it leads to
    // is checked.

    // Opens path for reading without ever waiting on it (O_NONBLOCK, which
    // is cleared again once the descriptor is known to be a regular file):
    // the check is made on the opened descriptor, so nothing can be swapped
    // in between the check and the read. Returns the descriptor, which the
    // caller owns, or -1. On -1, refused says why when the file is there but
    // is not a regular file ("not a regular file (a FIFO)") and is
    // empty when it could not be opened at all (errno is then open's).
    int OpenDataFile(const std::filesystem::path& path, std::string& refused);

    // The same rule for a file the game keeps in the player's own folders
    // (a lock, a cache), opened with flags as open(2) takes them: read or
    // write, O_CREAT where the game makes the file, O_NOFOLLOW where a link
    // is not to be followed. Nothing waits (a FIFO without a reader refuses
    // a writer at once), and the file is used only when it is a regular one
    // (or one this call made); O_TRUNC takes effect only then, so nothing
    // that is not a regular file is truncated or written.
    int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& refused, mode_t mode = 0600);

    // The same check for a library that opens the file by its path itself
    // (fonts, sounds, music): the reason the file is refused, or an empty
    // string when it is a regular file or is not there at all (the library
    // then fails to open it and says so).
    std::string CheckDataFile(const std::filesystem::path& path);

    // The same by the file's status alone, without opening it, for files a
    // library opens and creates by their names itself (a store's journals):
    // opening a device only to look at it could already do something.
    std::string CheckFileKind(const std::filesystem::path& path);

    // The message for a refused data file: its path (shown as data is) and
    // the reason, e.g. ".../Media/Music/Demo.wav is not a regular file (a
    // FIFO)".
    std::string DescribeRefusedDataFile(const std::filesystem::path& path, const std::string& refused);
}
