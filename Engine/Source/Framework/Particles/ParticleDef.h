#pragma once
#include "Framework/RandomVariable.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <cstdint>

namespace ZUtil
{
    class Random;
}

namespace App
{
    class Animation;
    class LevelRuntime;
    class PropertySet;

    // One kind of particle of an effect, read from a "ParticleDefSettings"
    // record: how a particle of the kind is born (random draws from the
    // level's generator) and how it evolves. The order of the draws within
    // each Sample call is fixed, so a seeded level reproduces its particles.
    class ParticleDef
    {
    public:
        enum class RotateMode : int32_t
        {
            None = 0,
            Constant = 1,
            FollowHeading = 2,
        };

        // Stands for a size or scale that the data did not give; no data
        // produces it.
        static constexpr float SizeMarker = -3.789923e16f;

        ParticleDef(LevelRuntime* runtime, const PropertySet& properties);

        float GetSpawnPriority() const { return m_SpawnPriority; }
        int32_t GetExplosionMinSpawn() const { return m_ExplosionMinSpawn; }
        int32_t GetExplodeZ() const { return m_ExplodeZ; }
        float GetFadeInEnd() const { return m_FadeInEnd; }
        float GetFadeOutStart() const { return m_FadeOutStart; }
        float GetAnimationScale() const { return m_AnimationScale; }
        float GetTimeExponent() const { return m_TimeExponent; }
        RotateMode GetRotateMode() const { return m_RotateMode; }
        bool IsBounded() const { return m_Bounded; }
        Animation* GetAnimation() const { return m_Animation; }
        const b2Vec2& GetGravity() const { return m_Gravity; }
        // Whether the data give "sizeX" or "sizeY"; particles of a kind
        // without either would be sized by the marker and are not drawn.
        bool HasSize() const { return m_SizeX.IsSet() || m_SizeY.IsSet(); }

        float SampleLifetime() const;
        float SampleAnimationStart() const;
        float SampleStartAngle() const;
        float SampleAngularVelocity() const;
        float SampleStartTime() const;
        // Red, green, blue, alpha, drawn in that order.
        ZUtil::Colour<float> SampleColour() const;
        // Depth, direction, speed: a velocity in the emitter's own axes.
        b2Vec2 SampleVelocity() const;
        // Full birth and death sizes; one given size makes the particle
        // square, none leaves both at the marker (times the scales).
        void SampleSizes(b2Vec2& birthSize, b2Vec2& deathSize) const;
        // The birth point in the emitter's scaled, turned box.
        b2Vec2 SamplePosition(const b2Vec2& centre, const b2Vec2& emitterScale, const b2Vec2& emitterHalfSize,
                              float sine, float cosine) const;

    private:
        ZUtil::Random& m_Random;
        RandomVariable m_OffsetX;
        RandomVariable m_OffsetY;
        RandomVariable m_Depth;
        RandomVariable m_Velocity;
        RandomVariable m_Lifetime;
        RandomVariable m_Theta;
        RandomVariable m_StartAngle;
        RandomVariable m_AngularVelocity;
        RandomVariable m_AnimationStart;
        RandomVariable m_Red;
        RandomVariable m_Green;
        RandomVariable m_Blue;
        RandomVariable m_Alpha;
        RandomVariable m_SizeX;
        RandomVariable m_SizeY;
        RandomVariable m_EndSizeX;
        RandomVariable m_EndSizeY;
        RandomVariable m_Scale;
        RandomVariable m_EndScale;
        RandomVariable m_StartTime;
        float m_SpawnPriority;
        int32_t m_ExplosionMinSpawn;
        int32_t m_ExplodeZ;
        float m_FadeInEnd;
        float m_FadeOutStart;
        b2Vec2 m_Gravity;
        float m_AnimationScale;
        Animation* m_Animation;
        RotateMode m_RotateMode;
        float m_TimeExponent;
        bool m_Bounded;
    };
}
