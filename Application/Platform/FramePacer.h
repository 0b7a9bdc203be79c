#pragma once
#include <cstdint>
#include <optional>

namespace Fenmoor::Platform
{
    // Keeps shown frames at least one display refresh apart when vertical
    // sync was asked for but the display does not grant it: asking for
    // vertical sync then still bounds the frame rate (and the CPU the idle
    // game uses). A frame that comes late is shown at once and the next one
    // is timed from it: no catching up.
    class FramePacer
    {
    public:
        // rate in Hz; 0 (or less) shows every frame at once.
        void SetRate(double rate);
        bool IsLimiting() const { return m_Period > 0; }

        // Microseconds to wait before showing the frame that is ready at now.
        int64_t Delay(int64_t nowMicroseconds);

    private:
        int64_t m_Period = 0;
        std::optional<int64_t> m_Next;
    };
}
