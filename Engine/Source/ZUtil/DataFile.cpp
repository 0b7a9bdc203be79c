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

    int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& refused, mode_t mode)
    {
        refused.clear();
        const bool truncate = (flags & O_TRUNC) != 0;
        const int fd = ::open(path.c_str(), (flags & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
        if (fd < 0)
        {
            // A socket cannot be opened at all, nor a FIFO for writing while
            // nobody reads it (both ENXIO), nor a folder for writing: still
            // say what it is.
            const int error = errno;
            struct stat status;
            const int found = (flags & O_NOFOLLOW) ? ::lstat(path.c_str(), &status) : ::stat(path.c_str(), &status);
            if (error != ENOENT && found == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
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
        if (truncate && ::ftruncate(fd, 0) != 0)
        {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        // Reads of a regular file never wait anyway; cleared so that the
        // descriptor behaves as a plainly opened one.
        const int openFlags = ::fcntl(fd, F_GETFL);
        if (openFlags != -1)
            ::fcntl(fd, F_SETFL, openFlags & ~O_NONBLOCK);
        return fd;
    }

    int OpenDataFile(const std::filesystem::path& path, std::string& refused)
    {
        return OpenRegularFile(path, O_RDONLY, refused);
    }

    std::string CheckDataFile(const std::filesystem::path& path)
    {
        std::string refused;
        const int fd = OpenDataFile(path, refused);
        if (fd >= 0)
            ::close(fd);
        return refused;
    }

    std::string CheckFileKind(const std::filesystem::path& path)
    {
        struct stat status;
        if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode))
            return {};
        return Refusal(status.st_mode);
    }

    std::string DescribeRefusedDataFile(const std::filesystem::path& path, const std::string& refused)
    {
        return ShowDataName(path.string()) + " is " + refused;
    }
}
