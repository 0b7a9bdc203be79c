#pragma once
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <optional>

namespace App
{
    class ParticleDef;

    // A particle's birth values. A caller presets the ones it cares about;
    // the effect draws the missing ones from the kind, in a fixed order, and
    // then marks the set filled.
    struct ParticleSpawnParams
    {
        ParticleDef* kind = nullptr;
        std::optional<b2Vec2> position;
        std::optional<b2Vec2> velocity;
        std::optional<float> lifetime;
        std::optional<b2Vec2> birthSize;
        std::optional<b2Vec2> deathSize;
        std::optional<float> animationStart;
        std::optional<ZUtil::Colour<float>> colour;
        // Degrees.
        std::optional<float> angle;
        std::optional<float> angularVelocity;
        std::optional<float> startTime;
        bool filled = false;
    };
}
