#pragma once
#include <filesystem>
#include <string>

namespace Fenmoor::Platform
{
    inline constexpr const char* InstanceLockFileName = "instance.lock";

    // One copy of the game per data folder: an advisory lock (flock) on
    // "instance.lock" in the data folder, taken before any store is opened
    // and held while the object lives. The system releases it however the
    // process ends, so a crash leaves no stale lock; the file itself stays.
    class InstanceLock
    {
    public:
        enum class State
        {
            Held,           // this process is the one copy
            HeldByAnother,  // another process holds the lock: the game runs already
            Unavailable     // the lock file cannot be opened; nothing is known
        };

        explicit InstanceLock(const std::filesystem::path& dataFolder);
        ~InstanceLock();
        InstanceLock(const InstanceLock&) = delete;
        InstanceLock& operator=(const InstanceLock&) = delete;

        State GetState() const { return m_State; }
        // Why the lock is unavailable: the file and the system's reason.
        const std::string& GetProblem() const { return m_Problem; }

    private:
        int m_Fd = -1;
        State m_State = State::Unavailable;
        std::string m_Problem;
    };

    // The start-up step that keeps one copy per data folder: false, with one
    // line on stderr saying the game is already running, when another
    // process holds the lock. A lock that cannot be taken at all is only a
    // warning in the log (the stores' own locks still keep two copies from
    // writing at once).
    bool ClaimDataFolder(const InstanceLock& instance, const std::filesystem::path& dataFolder);
}
