#pragma once
#include <cstdint>

namespace App
{
    // The bits of an instance's change mask, which its change listeners
    // receive.
    namespace InstanceChange
    {
        constexpr uint32_t Paused = 1;
        constexpr uint32_t Visible = 2;
        constexpr uint32_t Position = 4;
        constexpr uint32_t Angle = 8;
        constexpr uint32_t HalfSize = 16;
        constexpr uint32_t Scale = 32;
        constexpr uint32_t Z = 64;
        constexpr uint32_t Alive = 128;
        constexpr uint32_t Killed = 256;
        constexpr uint32_t Revived = 512;
        constexpr uint32_t Alpha = 1024;
        constexpr uint32_t Tint = 2048;
        // The changes that move the bounds.
        constexpr uint32_t Geometry = Position | Angle | HalfSize | Scale;
    }
}
