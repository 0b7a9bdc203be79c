/*
 * Checks the text StdLogOutput writes for an entry: the tag in brackets followed by a space, only
 * when the tag is not empty, then the message and a line feed. With colour on, the whole line is
 * wrapped in the level's escape sequence and a reset. A default-constructed output writes to
 * standard output, and the second test points descriptor 1 first at a pipe and then at a
 * pseudo-terminal to show that colour is used only for a terminal.
 */
#include "ZLog/StdLogOutput.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>

namespace
{
    // The output expected for one entry, first without colour and then with colour.
    struct OutputCase
    {
        int level;
        const char* tag;
        const char* message;
        const char* plain;
        const char* coloured;
    };

    TEST(StdLogOutputTest, WritesTagMessageAndLineWithTheLevelsColour)
    {
        const OutputCase cases[] = {
            {3, "", "x", "x\n", "\x1b[91mx\x1b[0m\n"},
            {3, "Assertion Failed: ", "a > b", "[Assertion Failed: ] a > b\n",
             "\x1b[91m[Assertion Failed: ] a > b\x1b[0m\n"},
            {0, "t", "debug", "[t] debug\n", "\x1b[90m[t] debug\x1b[0m\n"},
            {1, "", "info", "info\n", "\x1b[97minfo\x1b[0m\n"},
            {2, "", "warn", "warn\n", "\x1b[93mwarn\x1b[0m\n"},
            // A located message keeps its line feed; the tag leads only the first line.
            {3, "", "ZUtil/BinaryReader:101:\neof", "ZUtil/BinaryReader:101:\neof\n",
             "\x1b[91mZUtil/BinaryReader:101:\neof\x1b[0m\n"},
            // Unknown levels carry no colour of their own.
            {7, "", "odd", "odd\n", "\x1b[0modd\x1b[0m\n"},
        };
        for (const OutputCase& c : cases)
        {
            std::ostringstream plain;
            std::ostringstream coloured;
            ZLog::StdLogOutput plainOutput(plain, false);
            ZLog::StdLogOutput colouredOutput(coloured, true);
            plainOutput.Write(ZLog::LogEntry(c.level, c.tag, c.message));
            colouredOutput.Write(ZLog::LogEntry(c.level, c.tag, c.message));
            EXPECT_EQ(c.plain, plain.str()) << c.message;
            EXPECT_EQ(c.coloured, coloured.str()) << c.message;
        }
    }

    // Points the process's standard output at fd for the fixture's lifetime.
    class RedirectedStdout
    {
    public:
        explicit RedirectedStdout(int fd)
        {
            // Both the C++ buffer and the C buffer are flushed before the swap, so text written
            // earlier still goes to the old target.
            std::cout.flush();
            std::fflush(stdout);
            m_Saved = dup(STDOUT_FILENO);
            dup2(fd, STDOUT_FILENO);
        }
        ~RedirectedStdout()
        {
            std::cout.flush();
            std::fflush(stdout);
            // Flushing first pushes whatever the test wrote out to fd before the saved descriptor
            // is restored and closed.
            dup2(m_Saved, STDOUT_FILENO);
            close(m_Saved);
        }

    private:
        int m_Saved;
    };

    std::string Drain(int fd)
    {
        std::string text;
        char buffer[256];
        // poll waits at most 100 ms per round, so draining ends once nothing more arrives instead
        // of blocking in read; a read that returns 0 or less also ends it.
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 100) > 0 && (p.revents & POLLIN))
        {
            const ssize_t n = read(fd, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    TEST(StdLogOutputTest, StandardOutputIsColouredOnlyOnATerminal)
    {
        int pipeFds[2];
        ASSERT_EQ(0, pipe(pipeFds));
        {
            RedirectedStdout redirect(pipeFds[1]);
            ZLog::StdLogOutput output;
            output.Write(ZLog::LogEntry(3, "", "to a pipe"));
        }
        // With the write end closed, the reader sees end of file after the data.
        close(pipeFds[1]);
        EXPECT_EQ("to a pipe\n", Drain(pipeFds[0]));
        close(pipeFds[0]);

        // A pseudo-terminal pair: what is written to the slave side is read back from the master,
        // and O_NOCTTY keeps the slave from becoming the controlling terminal.
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(0, grantpt(master));
        ASSERT_EQ(0, unlockpt(master));
        const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        {
            RedirectedStdout redirect(slave);
            ZLog::StdLogOutput output;
            output.Write(ZLog::LogEntry(2, "", "to a terminal"));
        }
        // The terminal turns the line feed into CR LF.
        EXPECT_EQ("\x1b[93mto a terminal\x1b[0m\r\n", Drain(master));
        close(slave);
        close(master);
    }
}
