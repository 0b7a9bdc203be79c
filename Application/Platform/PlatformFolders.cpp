/*
 * Finds the folders the game uses and creates the writable ones. Home comes from HOME or else the
 * password database. Data and documents come from the XDG variables and user-dirs.dirs, temp from
 * TMPDIR, and the program folder from /proc/self/exe. FindPlatformFolders gathers these into
 * PlatformFolders, and CreateFolder makes each missing folder from the top down.
 * PreparePlatformFolders runs both steps and turns their exceptions into one line of problem text.
 */
#include "Platform/PlatformFolders.h"
#include "Platform/XdgUserDirs.h"

#include <cerrno>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace Fenmoor::Platform
{
    namespace
    {
        // An XDG variable counts only when it holds an absolute path.
        fs::path AbsoluteFromEnvironment(const Environment& environment, const char* name)
        {
            // An empty value is not absolute either, so it also gives the empty path that callers
            // test for.
            fs::path value = environment(name);
            return value.is_absolute() ? value : fs::path();
        }

        fs::path HomeFromPasswordEntry()
        {
            // The entry's strings go into this buffer. A nonzero return, such as ERANGE when the
            // buffer is too small, gives an empty path.
            std::vector<char> buffer(16384);
            passwd entry{};
            passwd* result = nullptr;
            // A null result means the uid has no entry; an entry without pw_dir is treated the
            // same way.
            if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result ||
                !result->pw_dir)
                return {};
            return result->pw_dir;
        }

        void CreateFolder(const fs::path& folder)
        {
            std::error_code error;
            // The error_code overload answers false for a missing or unreadable path instead of
            // throwing.
            if (fs::is_directory(folder, error))
                return;
            // Recursion climbs until a folder exists or the root is reached; the root is its own
            // parent, which stops it. For /home/u/.local/share/Fenmoor with only /home/u present,
            // .local is created first, then share, then Fenmoor.
            if (folder.has_parent_path() && folder.parent_path() != folder)
                CreateFolder(folder.parent_path());
            // EEXIST is allowed so that a folder made by someone else after the first check is not
            // an error. The check below then catches a file sitting under that name. The mode 0700
            // applies only to folders made here and is reduced by the umask.
            if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
                throw fs::filesystem_error("cannot create folder", folder, std::error_code(errno, std::generic_category()));
            if (!fs::is_directory(folder, error))
                throw fs::filesystem_error("cannot create folder, the name is taken", folder,
                                           std::make_error_code(std::errc::not_a_directory));
        }
    }

    fs::path GetExecutablePath()
    {
        std::error_code error;
        // When the link cannot be read, an empty path comes back, and GetExecutableDirectory's
        // parent of that is empty too.
        fs::path path = fs::read_symlink("/proc/self/exe", error);
        return error ? fs::path() : path;
    }

    fs::path GetExecutableDirectory()
    {
        return GetExecutablePath().parent_path();
    }

    fs::path GetHomeFolder(const Environment& environment)
    {
        fs::path home = environment("HOME");
        // HOME counts only when it is absolute; when it is unset or relative, the password entry
        // is asked instead.
        if (!home.is_absolute())
            home = HomeFromPasswordEntry();
        if (!home.is_absolute())
            throw std::runtime_error("Cannot find the home folder: HOME is not an absolute path and the user has no "
                                     "home in the password database.");
        return home;
    }

    fs::path GetAppDataFolder(const Environment& environment)
    {
        fs::path data = AbsoluteFromEnvironment(environment, "XDG_DATA_HOME");
        // The home folder is looked up only on this fallback, so an absolute XDG_DATA_HOME avoids
        // the throw. With it unset and HOME=/home/u, this gives /home/u/.local/share.
        return data.empty() ? GetHomeFolder(environment) / ".local" / "share" : data;
    }

    fs::path GetUserDataDirectory(const std::string& programName, const Environment& environment)
    {
        return GetAppDataFolder(environment) / programName;
    }

    fs::path GetDocumentsFolder(const Environment& environment)
    {
        // Home is read first, so this throws without a home folder even when XDG_CONFIG_HOME is
        // absolute.
        const fs::path home = GetHomeFolder(environment);
        fs::path config = AbsoluteFromEnvironment(environment, "XDG_CONFIG_HOME");
        if (config.empty())
            config = home / ".config";
        if (std::optional<fs::path> documents = ReadXdgUserDir(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR", home))
            return *documents;
        return home / "Documents";
    }

    fs::path GetUserDocumentsDirectory(const std::string& programName, const Environment& environment)
    {
        return GetDocumentsFolder(environment) / programName;
    }

    fs::path GetTempFolder(const Environment& environment)
    {
        // Unlike the XDG values, TMPDIR is taken as it is, even when it is relative.
        const std::string temp = environment("TMPDIR");
        return temp.empty() ? fs::path("/tmp") : fs::path(temp);
    }

    PlatformFolders FindPlatformFolders(const std::string& programName, const Environment& environment)
    {
        PlatformFolders folders;
        // Here only the home lookups can throw; an unreadable executable link just leaves program
        // empty.
        folders.program = GetExecutableDirectory();
        folders.data = GetUserDataDirectory(programName, environment);
        folders.documents = GetUserDocumentsDirectory(programName, environment);
        folders.temp = GetTempFolder(environment);
        return folders;
    }

    void CreatePlatformFolders(const PlatformFolders& folders)
    {
        // When the data folder fails, the documents folder is not attempted.
        CreateFolder(folders.data);
        CreateFolder(folders.documents);
    }

    bool PreparePlatformFolders(const std::string& programName, PlatformFolders& folders, std::string& problem,
                                const Environment& environment)
    {
        try
        {
            // Only the runtime_error of a missing home folder is turned into problem text here.
            folders = FindPlatformFolders(programName, environment);
        }
        catch (const std::runtime_error& error)
        {
            problem = error.what();
            return false;
        }
        // Each folder is paired with its name so that the message says which one failed.
        const std::pair<const char*, const fs::path*> steps[] = {{"data", &folders.data},
                                                                 {"documents", &folders.documents}};
        for (const auto& [name, folder] : steps)
        {
            try
            {
                CreateFolder(*folder);
            }
            catch (const fs::filesystem_error& error)
            {
                problem = std::string("Cannot create the ") + name + " folder " + folder->string() + ": ";
                // The part of the path that failed, when it is a parent.
                if (error.path1() != *folder)
                    problem += error.path1().string() + ": ";
                // For example: "Cannot create the data folder /home/u/.local/share/Fenmoor:
                // /home/u/.local: Permission denied."
                problem += error.code().message() + ".";
                return false;
            }
        }
        return true;
    }
}
