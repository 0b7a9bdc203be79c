#pragma once
#include <cstddef>
#include <cstdint>

namespace App
{
    // The state of a placed object as one 64-byte block, saved and restored
    // as one record: its layout is part of the saved-state format.
    struct InstanceState
    {
        float x = 0.0f;
        float y = 0.0f;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        // Always those of angle.
        float sine = 0.0f;
        float cosine = 1.0f;
        float angle = 0.0f;
        int32_t z = 0;
        uint8_t paused = 0;
        uint8_t visible = 1;
        uint8_t alive = 1;
        // Not interpreted; ignored on restore.
        uint8_t reserved = 0;
        float alpha = 1.0f;
        float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    };

    static_assert(sizeof(InstanceState) == 64, "the saved block is 64 bytes");
    static_assert(offsetof(InstanceState, halfWidth) == 8, "saved layout");
    static_assert(offsetof(InstanceState, scaleX) == 16, "saved layout");
    static_assert(offsetof(InstanceState, sine) == 24, "saved layout");
    static_assert(offsetof(InstanceState, angle) == 32, "saved layout");
    static_assert(offsetof(InstanceState, z) == 36, "saved layout");
    static_assert(offsetof(InstanceState, paused) == 40, "saved layout");
    static_assert(offsetof(InstanceState, visible) == 41, "saved layout");
    static_assert(offsetof(InstanceState, alive) == 42, "saved layout");
    static_assert(offsetof(InstanceState, reserved) == 43, "saved layout");
    static_assert(offsetof(InstanceState, alpha) == 44, "saved layout");
    static_assert(offsetof(InstanceState, tint) == 48, "saved layout");
}
