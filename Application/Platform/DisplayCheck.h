#pragma once
#include <string>

struct _XDisplay;

namespace Fenmoor::Platform
{
    // One connection to the X display, closed when its holder lets go.
    class DisplayConnection
    {
    public:
        DisplayConnection() = default;
        explicit DisplayConnection(_XDisplay* display) : m_Display(display) {}
        ~DisplayConnection() { Close(); }
        DisplayConnection(DisplayConnection&& other) noexcept : m_Display(other.m_Display) { other.m_Display = nullptr; }
        DisplayConnection& operator=(DisplayConnection&& other) noexcept;
        DisplayConnection(const DisplayConnection&) = delete;
        DisplayConnection& operator=(const DisplayConnection&) = delete;

        explicit operator bool() const { return m_Display != nullptr; }
        _XDisplay* Get() const { return m_Display; }
        void Close();

    private:
        _XDisplay* m_Display = nullptr;
    };

    // Connects to the X display DISPLAY names. SFML ends the process when it
    // cannot connect, so the game asks first; without a connection, problem
    // says what is wrong in a sentence for the user. The game holds this
    // connection until its window has its own: an X server with no client
    // left resets, and the next connection then waits for the reset.
    DisplayConnection ConnectToDisplay(std::string& problem);

    // Whether the display can be reached (a connection made and closed).
    bool CanReachDisplay(std::string& problem);
}
