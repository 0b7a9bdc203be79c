/*
 * Reads and writes whole text files through a descriptor from OpenRegularFile, turning each
 * failure into a problem sentence that names the file. Reading checks the size twice, first by
 * fstat and then by the growing text, and reports Missing only for an absent file that nothing
 * refused. Writing truncates on open and reports the first failure it meets, including one from
 * close.
 */
#include "ZUtil/UserTextFile.h"
#include "ZUtil/DataFile.h"
#include "ZUtil/ShownText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZUtil
{
    namespace
    {
        std::string Failed(const std::filesystem::path& path, const char* what, int error)
        {
            return ShowDataName(path.string()) + " cannot be " + what + ": " + std::strerror(error);
        }

        std::string TooLong(const std::filesystem::path& path, unsigned long long size, std::size_t limit)
        {
            return ShowDataName(path.string()) + " holds " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(limit) + " it may hold";
        }
    }

    UserTextRead ReadUserTextFile(const std::filesystem::path& path, std::size_t limit, std::string& text,
                                  std::string& problem)
    {
        text.clear();
        problem.clear();
        std::string refused;
        const int fd = OpenRegularFile(path, O_RDONLY, refused);
        if (fd < 0)
        {
            // errno is copied straight after the open, before anything else can run.
            const int error = errno;
            if (!refused.empty())
                problem = DescribeRefusedDataFile(path, refused);
            else if (error == ENOENT)
                return UserTextRead::Missing;
            else
                problem = Failed(path, "read", error);
            return UserTextRead::Refused;
        }
        struct stat status;
        // A failed fstat is not an error here, since the read loop's own size check still bounds
        // the text. With limit 1000, a 1500-byte file is refused here without being read.
        if (::fstat(fd, &status) == 0 && static_cast<unsigned long long>(status.st_size) > limit)
        {
            ::close(fd);
            problem = TooLong(path, static_cast<unsigned long long>(status.st_size), limit);
            return UserTextRead::Refused;
        }
        // One byte past the limit tells a file that grew while it was read.
        char buffer[4096];
        for (;;)
        {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A read cut short by a signal is retried rather than reported.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                problem = Failed(path, "read", errno);
                break;
            }
            if (got == 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
            if (text.size() > limit)
            {
                problem = TooLong(path, text.size(), limit);
                break;
            }
        }
        ::close(fd);
        if (problem.empty())
            return UserTextRead::Read;
        // Any problem leaves text empty, so a caller never sees part of a file.
        text.clear();
        return UserTextRead::Refused;
    }

    bool WriteUserTextFile(const std::filesystem::path& path, const std::string& text, std::string& problem)
    {
        problem.clear();
        std::string refused;
        // O_TRUNC empties the file on open, so a write that fails part way leaves only the bytes
        // written before it.
        const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, refused);
        if (fd < 0)
        {
            problem = refused.empty() ? Failed(path, "written", errno) : DescribeRefusedDataFile(path, refused);
            return false;
        }
        std::size_t written = 0;
        while (written < text.size())
        {
            const ssize_t put = ::write(fd, text.data() + written, text.size() - written);
            if (put < 0 && errno == EINTR)
                continue;
            // A write that puts nothing yet reports no error would loop for ever, so it is
            // reported as ENOSPC instead.
            if (put <= 0)
            {
                problem = Failed(path, "written", put < 0 ? errno : ENOSPC);
                break;
            }
            written += static_cast<std::size_t>(put);
        }
        // Close is checked too, but its failure is recorded only when nothing failed earlier, so
        // the first cause is the one named.
        if (::close(fd) != 0 && problem.empty())
            problem = Failed(path, "written", errno);
        return problem.empty();
    }
}
