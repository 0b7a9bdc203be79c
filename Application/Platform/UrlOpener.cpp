/*
 * Checks links against a narrow allowed form and starts the desktop opener for them with
 * posix_spawnp, passing the link as a single argument. CanOpenUrl gates OpenUrl. After a
 * successful spawn, a detached thread waits for the child so it does not linger as a zombie, and
 * it logs when the opener fails or is killed.
 */
#include "Platform/UrlOpener.h"
#include "ZLog/Log.h"

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// The child receives this process's environment as it stands, PATH included.
extern char** environ;

namespace Fenmoor::Platform
{
    namespace
    {
        const char* const LogTag = "Platform";

        bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
        {
            const std::size_t length = std::strlen(prefix);
            return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
        }

        void LogWarning(const std::string& message)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, LogTag, message);
        }

        void ReapInBackground(pid_t child)
        {
            std::thread([child] {
                int status = 0;
                // Waits cut short by a signal are retried; any other wait error ends the thread
                // without a log entry.
                while (waitpid(child, &status, 0) < 0)
                    if (errno != EINTR)
                        return;
                // A normal exit with status 0 logs nothing.
                if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                    LogWarning(std::string(UrlOpenerProgram) + " could not open the link (exit status " +
                               std::to_string(WEXITSTATUS(status)) + ").");
                else if (WIFSIGNALED(status))
                    LogWarning(std::string(UrlOpenerProgram) + " ended by signal " + std::to_string(WTERMSIG(status)) +
                               ".");
            }).detach();
        }
    }

    bool CanOpenUrl(const std::string& url)
    {
        std::size_t schemeLength = 0;
        for (const char* scheme : {"http://", "https://", "mailto:"})
            if (StartsWithIgnoringCase(url, scheme))
                schemeLength = std::strlen(scheme);
        // A bare scheme such as "mailto:" has nothing to open and is refused.
        if (schemeLength == 0 || url.size() == schemeLength)
            return false;
        // Control bytes, the space and DEL are refused. Bytes of 0x80 and above, as in UTF-8 text,
        // pass.
        for (unsigned char c : url)
            if (c <= 0x20 || c == 0x7F)
                return false;
        return true;
    }

    bool OpenUrl(const std::string& url)
    {
        if (!CanOpenUrl(url))
        {
            LogWarning("Refusing to open a link that is not a plain http, https or mailto link.");
            return false;
        }

        // A fresh signal mask and default dispositions, whatever this process
        // has set for itself.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        // A full set here resets every signal the child may have inherited as caught to its
        // default. The flags below are what make both settings take effect.
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        // posix_spawnp takes non-const char pointers, so the program name and the link are copied
        // into local strings that outlive the call.
        std::string program = UrlOpenerProgram;
        std::string argument = url;
        char* arguments[] = {program.data(), argument.data(), nullptr};
        pid_t child = 0;
        // posix_spawnp returns the error number itself, which is why strerror is given error and
        // not errno.
        const int error = posix_spawnp(&child, program.c_str(), nullptr, &attributes, arguments, environ);
        posix_spawnattr_destroy(&attributes);
        if (error != 0)
        {
            LogWarning(std::string("Cannot start ") + UrlOpenerProgram + " to open a link: " + std::strerror(error));
            return false;
        }
        // OpenUrl returns before the opener finishes, so true means started, not opened.
        ReapInBackground(child);
        return true;
    }
}
