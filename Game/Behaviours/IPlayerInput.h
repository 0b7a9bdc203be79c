#pragma once
#include <cstdint>

namespace App
{
    // What drives a player character: the user's keys or a script. The
    // Player finds the first component of its own entity that implements it
    // and asks it every physics sub-step (direction, jump, action) and every
    // frame (restart, exit); it reports back whether the character stands on
    // the ground and carries a crate, which a scripted driver needs. Every
    // answer has a default, so an implementation overrides only what it
    // drives: one that overrides nothing stands still.
    class IPlayerInput
    {
    public:
        virtual ~IPlayerInput() = default;

        // -1 left, 0 none, +1 right.
        virtual int32_t GetHorizontalDirection() { return 0; }
        // Asked only while the character is on the ground.
        virtual bool IsJumpHeld() { return false; }
        // Grab or throw, on the input step it was given.
        virtual bool WasActionPressed() { return false; }
        virtual bool WasRestartPressed() { return false; }
        virtual bool WasExitPressed() { return false; }

        virtual void SetOnGround(bool) {}
        virtual void SetCarrying(bool) {}
    };
}
