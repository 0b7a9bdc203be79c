#pragma once

namespace ZEngine
{
    // Phases of a pointer or touch contact event.
    namespace PointerPhase
    {
        constexpr int Up = 0;
        constexpr int Down = 1;
        constexpr int Moved = 2;
        constexpr int Cancelled = 3;
    }

    // Sources of a pointer event; 0 marks the cancellations of CancelAll.
    namespace PointerKind
    {
        constexpr int None = 0;
        constexpr int LeftButton = 1;
        constexpr int RightButton = 2;
        constexpr int Touch = 6;
    }
}
