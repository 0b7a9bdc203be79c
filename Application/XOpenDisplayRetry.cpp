// Every X connection of the game (ours and SFML's) comes through here. An X
// server under load now and then refuses or resets a new connection (EAGAIN,
// ECONNRESET); SFML ends the process when a connection fails, so those two
// transient failures are retried for up to about three seconds. A display
// that does not exist fails at once.
#include <X11/Xlib.h>

#include <dlfcn.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern "C" Display* XOpenDisplay(const char* name)
{
    using OpenDisplay = Display* (*)(const char*);
    static const auto real = reinterpret_cast<OpenDisplay>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    for (int attempt = 0;; ++attempt)
    {
        errno = 0;
        if (Display* display = real(name))
            return display;
        const bool transient = errno == EAGAIN || errno == ECONNRESET;
        if (!transient || attempt == 200)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + attempt % 20));
    }
}
