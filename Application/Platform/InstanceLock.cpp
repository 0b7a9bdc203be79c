#include "Platform/InstanceLock.h"
#include "Platform/PlatformIdentity.h"
#include "ZLog/Log.h"
#include "ZUtil/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <unistd.h>

namespace Fenmoor::Platform
{
    InstanceLock::InstanceLock(const std::filesystem::path& dataFolder)
    {
        const std::filesystem::path file = dataFolder / InstanceLockFileName;
        // Read-only is enough for flock; close-on-exec (OpenRegularFile's
        // own), so a program the game starts (a browser for a link) never
        // inherits the lock. Only a regular file is locked: a FIFO under the
        // name would keep a plain open() waiting for a writer for ever.
        std::string refused;
        m_Fd = ZUtil::OpenRegularFile(file, O_RDONLY | O_CREAT | O_NOFOLLOW, refused, 0600);
        if (m_Fd < 0)
        {
            m_Problem = refused.empty() ? file.string() + ": " + std::strerror(errno)
                                        : ZUtil::DescribeRefusedDataFile(file, refused);
            return;
        }
        int result;
        do
            result = ::flock(m_Fd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        if (result == 0)
        {
            m_State = State::Held;
            return;
        }
        if (errno == EWOULDBLOCK)
            m_State = State::HeldByAnother;
        else
            m_Problem = file.string() + ": " + std::strerror(errno);
        ::close(m_Fd);
        m_Fd = -1;
    }

    InstanceLock::~InstanceLock()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }

    bool ClaimDataFolder(const InstanceLock& instance, const std::filesystem::path& dataFolder)
    {
        switch (instance.GetState())
        {
        case InstanceLock::State::HeldByAnother:
            std::cerr << ProgramName << ": The game is already running with the data folder " << dataFolder.string()
                      << "." << std::endl;
            return false;
        case InstanceLock::State::Unavailable:
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Cannot take the lock that keeps one copy of the game running: " +
                                                instance.GetProblem() + ".");
            return true;
        case InstanceLock::State::Held:
            break;
        }
        return true;
    }
}
