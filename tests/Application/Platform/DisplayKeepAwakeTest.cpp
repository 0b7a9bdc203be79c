/*
 * Tests DisplayKeepAwake against a private Xvfb server, seen from a separate observer client:
 * while asked, the screen saver stays off past a one-second idle timeout, and it comes on once the
 * request is dropped or the object is destroyed. Without DISPLAY, requests have no effect.
 * PrivateXServer learns the display number through a pipe that Xvfb writes to.
 * StateAfterIdleTimeout arms the timeout, waits past it, reports the state and then resets the
 * saver so the next call starts from idle.
 */
#include "DisplayVariable.h"
#include "Platform/DisplayKeepAwake.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Fenmoor::Platform::DisplayKeepAwake;

namespace
{
    // An X server of the test's own: letting the screen saver start on the
    // shared test display would cover other tests' windows.
    class PrivateXServer
    {
    public:
        PrivateXServer()
        {
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0)
                return;
            m_Pid = fork();
            if (m_Pid == 0)
            {
                // In the child, stdout and stderr go to /dev/null. With -displayfd, Xvfb writes
                // the display number it picks, ended by a newline, to the inherited write end.
                close(pipeEnds[0]);
                const int null = open("/dev/null", O_RDWR);
                dup2(null, 1);
                dup2(null, 2);
                const std::string fd = std::to_string(pipeEnds[1]);
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "320x240x24",
                       static_cast<char*>(nullptr));
                // This runs only if exec failed. _exit keeps the child from running the parent's
                // exit handlers.
                _exit(127);
            }
            // The parent drops its write end so that read sees end of file if the child exits
            // without writing.
            close(pipeEnds[1]);
            std::string number;
            pollfd wait{pipeEnds[0], POLLIN, 0};
            char c = 0;
            // Reads one character at a time until a newline. Each poll waits up to 10 s, and a
            // timeout or end of file ends the loop. For example, "99\n" gives ":99".
            while (poll(&wait, 1, 10000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
                number += c;
            close(pipeEnds[0]);
            // Only a complete, non-empty line counts. Otherwise Name stays empty and the test
            // skips.
            if (c == '\n' && !number.empty())
                m_Display = ":" + number;
        }

        ~PrivateXServer()
        {
            // m_Pid stays -1 if pipe or fork failed, so nothing is killed.
            if (m_Pid > 0)
            {
                kill(m_Pid, SIGTERM);
                waitpid(m_Pid, nullptr, 0);
            }
        }

        // Empty when the server could not be started.
        const std::string& Name() const { return m_Display; }

    private:
        pid_t m_Pid = -1;
        std::string m_Display;
    };

    // The screen saver state the server reports to another client after the
    // display has been idle for longer than a one-second timeout.
    int StateAfterIdleTimeout(Display* observer)
    {
        XSetScreenSaver(observer, 1, 0, DontPreferBlanking, AllowExposures);
        // Restarts the idle count, so the 1400 ms sleep passes the 1 s timeout by 400 ms.
        XResetScreenSaver(observer);
        XSync(observer, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(1400));
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        XScreenSaverQueryInfo(observer, DefaultRootWindow(observer), info);
        const int state = info->state;
        XFree(info);
        // Turns the saver off and resets idle for the next measurement.
        XForceScreenSaver(observer, ScreenSaverReset);
        XSync(observer, False);
        return state;
    }
}

TEST(DisplayKeepAwake, HoldsOffTheScreenSaverWhileAsked)
{
    PrivateXServer server;
    if (server.Name().empty())
        GTEST_SKIP() << "Xvfb could not be started";
    PlatformTest::DisplayVariable restored;
    setenv("DISPLAY", server.Name().c_str(), 1);
    Display* observer = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, observer) << server.Name();
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(observer, &eventBase, &errorBase))
    {
        XCloseDisplay(observer);
        GTEST_SKIP() << "this X server has no screen saver extension";
    }

    {
        DisplayKeepAwake keepAwake;
        ASSERT_TRUE(keepAwake.IsAvailable());
        keepAwake.KeepAwake(true);
        EXPECT_TRUE(keepAwake.IsKeepingAwake());
        EXPECT_EQ(ScreenSaverOff, StateAfterIdleTimeout(observer));

        keepAwake.KeepAwake(false);
        EXPECT_FALSE(keepAwake.IsKeepingAwake());
        EXPECT_EQ(ScreenSaverOn, StateAfterIdleTimeout(observer));

        // Asked again just before destruction, so the last check shows that destruction alone
        // releases it.
        keepAwake.KeepAwake(true);
    }
    // Destroying it lets the display sleep again.
    EXPECT_EQ(ScreenSaverOn, StateAfterIdleTimeout(observer));
    XCloseDisplay(observer);
}

TEST(DisplayKeepAwake, WithoutADisplayRequestsAreIgnored)
{
    PlatformTest::DisplayVariable restored;
    unsetenv("DISPLAY");
    DisplayKeepAwake keepAwake;
    keepAwake.KeepAwake(true);
    EXPECT_FALSE(keepAwake.IsAvailable());
    EXPECT_FALSE(keepAwake.IsKeepingAwake());
    keepAwake.KeepAwake(false);
}
