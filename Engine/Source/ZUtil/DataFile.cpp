#include "ZUtil/DataFile.h"
#include "ZUtil/ShownText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZUtil
{
    namespace
    {
        // What a file that is not a regular one is, for the line that refuses it.
        std::string Kind(mode_t mode)
        {
            if (S_ISDIR(mode))
                return "a folder";
            if (S_ISFIFO(mode))
                return "a FIFO";
            if (S_ISCHR(mode))
                return "a character device";
            if (S_ISBLK(mode))
                return "a block device";
            if (S_ISSOCK(mode))
                return "a socket";
            return "not a file";
        }

        std::string Refusal(mode_t mode)
        {
            return "not a regular file (" + Kind(mode) + ")";
        }
    }

    int OpenDataFile(const std::filesystem::path& path, std::string& refused)
    {
        refused.clear();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
        {
            // A socket cannot be opened at all (ENXIO): still say what it is.
            const int error = errno;
            struct stat status;
            if (error == ENXIO && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
                refused = Refusal(status.st_mode);
            errno = error;
            return -1;
        }
        struct stat status;
        if (::fstat(fd, &status) != 0)
        {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        if (!S_ISREG(status.st_mode))
        {
            ::close(fd);
            refused = Refusal(status.st_mode);
            errno = EINVAL;
            return -1;
        }
        // Reads of a regular file never wait anyway; cleared so that the
        // descriptor behaves as a plainly opened one.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags != -1)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        return fd;
    }

    std::string CheckDataFile(const std::filesystem::path& path)
    {
        std::string refused;
        const int fd = OpenDataFile(path, refused);
        if (fd >= 0)
            ::close(fd);
        return refused;
    }

    std::string DescribeRefusedDataFile(const std::filesystem::path& path, const std::string& refused)
    {
        return ShowDataName(path.string()) + " is " + refused;
    }
}
