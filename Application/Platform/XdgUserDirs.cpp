/*
 * Finds one folder in the text of a user-dirs.dirs file: ParseXdgUserDir picks out the lines that
 * assign the key, UnquoteValue takes the quoted value and Resolve turns it into a path.
 * ReadXdgUserDir first loads the file within a size limit.
 */
#include "Platform/XdgUserDirs.h"
#include "ZLog/Log.h"
#include "ZUtil/UserTextFile.h"

#include <sstream>

namespace Fenmoor::Platform
{
    namespace
    {
        std::optional<std::string> UnquoteValue(const std::string& text)
        {
            // The value must open with a quote right after the '=', with no space between.
            if (text.size() < 2 || text.front() != '"')
                return std::nullopt;
            std::string value;
            for (std::size_t i = 1; i < text.size(); ++i)
            {
                const char c = text[i];
                if (c == '"')
                {
                    // After the closing quote only spaces, tabs, a carriage return left by
                    // getline, or a '#' comment may follow; "$HOME/My \"Docs\"" # x gives $HOME/My
                    // "Docs".
                    const std::size_t rest = text.find_first_not_of(" \t\r", i + 1);
                    if (rest != std::string::npos && text[rest] != '#')
                        return std::nullopt;
                    return value;
                }
                // A backslash makes the next character literal, so an escaped quote does not end
                // the value; a backslash as the last character is kept, and the value then lacks
                // its closing quote.
                if (c == '\\' && i + 1 < text.size())
                    ++i;
                value += text[i];
            }
            return std::nullopt;  // no closing quote
        }

        std::optional<std::filesystem::path> Resolve(const std::string& value, const std::filesystem::path& home)
        {
            const std::string homeVariable = "$HOME";
            if (value.compare(0, homeVariable.size(), homeVariable) == 0)
            {
                std::string rest = value.substr(homeVariable.size());
                if (!rest.empty() && rest.front() != '/')
                    return std::nullopt;  // "$HOMEWORK" is not below the home folder
                // Leading slashes are dropped because joining an absolute part with / would
                // replace home: $HOME//Music gives home/Music, and $HOME alone gives home.
                while (!rest.empty() && rest.front() == '/')
                    rest.erase(0, 1);
                return rest.empty() ? home : home / rest;
            }
            if (!value.empty() && value.front() == '/')
                return std::filesystem::path(value);
            return std::nullopt;
        }
    }

    std::optional<std::filesystem::path> ParseXdgUserDir(const std::string& text, const std::string& key,
                                                         const std::filesystem::path& home)
    {
        std::optional<std::filesystem::path> found;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line))
        {
            const std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] == '#')
                continue;
            // The key must be followed at once by '=', so "KEY =" or a longer key that begins with
            // this one does not match.
            if (line.compare(start, key.size(), key) != 0 || line.size() <= start + key.size() ||
                line[start + key.size()] != '=')
                continue;
            // Only a usable value replaces found, so a later malformed assignment leaves an
            // earlier good one.
            if (std::optional<std::string> value = UnquoteValue(line.substr(start + key.size() + 1)))
                if (std::optional<std::filesystem::path> folder = Resolve(*value, home))
                    found = folder;
        }
        return found;
    }

    std::optional<std::filesystem::path> ReadXdgUserDir(const std::filesystem::path& file, const std::string& key,
                                                        const std::filesystem::path& home)
    {
        std::string text;
        std::string problem;
        const ZUtil::UserTextRead result = ZUtil::ReadUserTextFile(file, MaxUserDirsBytes, text, problem);
        if (result == ZUtil::UserTextRead::Read)
            return ParseXdgUserDir(text, key, home);
        if (result == ZUtil::UserTextRead::Refused)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "The desktop's list of user folders is not read: " + problem +
                                                ". The default folders are used.");
        return std::nullopt;
    }
}
