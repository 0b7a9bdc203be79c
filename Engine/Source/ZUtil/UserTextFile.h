#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace ZUtil
{
    // Small text files the game keeps in the player's own folders (a cache,
    // the desktop's list of folders), read and written whole. Such a file is
    // used only when it is a regular file (OpenRegularFile): the player's
    // folders may hold anything under the name, and a FIFO there would keep
    // a plain open() waiting for ever.

    enum class UserTextRead
    {
        Read,     // text holds the whole file
        Missing,  // there is no file: nothing to say
        Refused   // problem says why, naming the file
    };

    // Reads path whole into text when it is a regular file of at most limit
    // bytes; a longer one is left unread ("... holds N bytes, more than the
    // L it may hold"), as is anything that is not a regular file ("... is
    // not a regular file (a FIFO)") or cannot be read.
    UserTextRead ReadUserTextFile(const std::filesystem::path& path, std::size_t limit, std::string& text,
                                  std::string& problem);

    // Replaces what path holds by text, making the file when it is absent.
    // False, with problem naming the file, when it is not a regular file
    // (nothing is written into it) or cannot be written.
    bool WriteUserTextFile(const std::filesystem::path& path, const std::string& text, std::string& problem);
}
