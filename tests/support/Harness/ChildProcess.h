#pragma once
// Runs a program as a child process and keeps what it wrote (standard output
// and error together) and how it ended.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace FenmoorTest
{
    struct ChildResult
    {
        int status = -1; // the exit status; -1 when it did not exit normally
        std::string output;
    };

    // log: where the child's output is written (and read back from).
    inline ChildResult RunChild(const std::vector<std::string>& command, const std::filesystem::path& log)
    {
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0)
        {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0)
                ::_exit(126);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ChildResult result;
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            return result;
        if (WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        result.output = text.str();
        return result;
    }
}
