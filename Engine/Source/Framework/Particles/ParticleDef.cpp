/*
 * Builds a particle kind from a property set and draws each new particle's birth values from the
 * level's random generator. The constructor parses each randomized quantity into a RandomVariable
 * and reads the fixed ones directly, with defaults for missing keys. Each Sample method draws from
 * its variables and passes the value to use when a variable is unset. SampleSizes passes
 * SizeMarker as that value, so it can tell a given size from a missing one.
 */
#include "Framework/Particles/ParticleDef.h"

#include "Framework/Assets/Animation.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace App
{
    namespace
    {
        // A missing key parses defaultText instead.
        RandomVariable ReadVariable(const PropertySet& properties, const char* key, const char* defaultText = "")
        {
            RandomVariable v;
            v.Parse(properties.GetString(key, defaultText));
            return v;
        }

        // Any other text, a misspelling included, selects Constant, which is also what a missing
        // key gives.
        ParticleDef::RotateMode ReadRotateMode(const std::string& text)
        {
            if (text == "None")
                return ParticleDef::RotateMode::None;
            if (text == "FollowHeading")
                return ParticleDef::RotateMode::FollowHeading;
            return ParticleDef::RotateMode::Constant;
        }
    }

    // m_Random refers to the runtime's generator, so the runtime has to outlive the kind. By
    // default the colour channels and the animation scale are 1 and both fade points are 0.5.
    ParticleDef::ParticleDef(LevelRuntime* runtime, const PropertySet& properties)
        : m_Random(runtime->GetRandomGenerator()),
          m_OffsetX(ReadVariable(properties, "offsetX")),
          m_OffsetY(ReadVariable(properties, "offsetY")),
          m_Depth(ReadVariable(properties, "depth")),
          m_Velocity(ReadVariable(properties, "velocity")),
          m_Lifetime(ReadVariable(properties, "lifetime")),
          m_Theta(ReadVariable(properties, "theta")),
          m_StartAngle(ReadVariable(properties, "startAngle")),
          m_AngularVelocity(ReadVariable(properties, "angularVelocity")),
          m_AnimationStart(ReadVariable(properties, "animationStart")),
          m_Red(ReadVariable(properties, "red", "1.0")),
          m_Green(ReadVariable(properties, "green", "1.0")),
          m_Blue(ReadVariable(properties, "blue", "1.0")),
          m_Alpha(ReadVariable(properties, "alpha", "1.0")),
          m_SizeX(ReadVariable(properties, "sizeX")),
          m_SizeY(ReadVariable(properties, "sizeY")),
          m_EndSizeX(ReadVariable(properties, "sizeXEnd")),
          m_EndSizeY(ReadVariable(properties, "sizeYEnd")),
          m_Scale(ReadVariable(properties, "scale")),
          m_EndScale(ReadVariable(properties, "scaleEnd")),
          m_StartTime(ReadVariable(properties, "startTime", "0.0")),
          m_SpawnPriority(properties.GetFloat("spawnPriority", 1.0f)),
          m_ExplosionMinSpawn(properties.GetInt32("explosionMinSpawn", 0)),
          m_ExplodeZ(properties.GetInt32("explodeZ", 0)),
          m_FadeInEnd(properties.GetFloat("fadeinEnd", 0.5f)),
          m_FadeOutStart(properties.GetFloat("fadeoutStart", 0.5f)),
          m_Gravity(properties.GetFloat("gravityX", 0.0f), properties.GetFloat("gravityY", 0.0f)),
          m_AnimationScale(properties.GetFloat("animationScale", 1.0f)),
          m_Animation(runtime->FindEntity<Animation>(properties.GetEntityId("animation"))),
          m_RotateMode(ReadRotateMode(properties.GetString("rotateMode", "Constant"))),
          m_TimeExponent(properties.GetFloat("timeExponent", 1.0f)),
          m_Bounded(properties.GetBool("bounded", false))
    {
    }

    // Each fallback is returned when the variable was not given: 1 for lifetime, 0 for the others.
    float ParticleDef::SampleLifetime() const { return m_Lifetime.Sample(m_Random, 1.0f); }
    float ParticleDef::SampleAnimationStart() const { return m_AnimationStart.Sample(m_Random, 0.0f); }
    float ParticleDef::SampleStartAngle() const { return m_StartAngle.Sample(m_Random, 0.0f); }
    float ParticleDef::SampleAngularVelocity() const { return m_AngularVelocity.Sample(m_Random, 0.0f); }
    float ParticleDef::SampleStartTime() const { return m_StartTime.Sample(m_Random, 0.0f); }

    ZUtil::Colour<float> ParticleDef::SampleColour() const
    {
        // Each unset channel samples to 1.
        const float r = m_Red.Sample(m_Random, 1.0f);
        const float g = m_Green.Sample(m_Random, 1.0f);
        const float b = m_Blue.Sample(m_Random, 1.0f);
        const float a = m_Alpha.Sample(m_Random, 1.0f);
        return ZUtil::Colour<float>(r, g, b, a);
    }

    b2Vec2 ParticleDef::SampleVelocity() const
    {
        // Depth is the out-of-plane share of the direction, and the in-plane speed is speed·sqrt(1
        // − depth²). Example: depth 0.6, speed 10 and theta 90 give 8, so the velocity is about
        // (0, 8).
        const float depth = m_Depth.Sample(m_Random, 0.0f);
        const float theta = m_Theta.Sample(m_Random, 0.0f);
        const float speed = m_Velocity.Sample(m_Random, 1.0f);
        // Theta is in degrees.
        const float a = theta * 0.017453292f;
        // A depth beyond +-1 would take the root of a negative number: such a
        // particle flies straight out of the plane, with no speed in it.
        const float inPlane = std::sqrt(std::max(0.0f, 1.0f - depth * depth)) * speed;
        return b2Vec2(std::cos(a) * inPlane, std::sin(a) * inPlane);
    }

    void ParticleDef::SampleSizes(b2Vec2& birthSize, b2Vec2& deathSize) const
    {
        // Unset sizes sample to the marker, so each can copy the other; sizeY alone gives a
        // square.
        float bx = m_SizeX.Sample(m_Random, SizeMarker);
        float by = m_SizeY.Sample(m_Random, SizeMarker);
        if (bx == SizeMarker)
            bx = by;
        if (by == SizeMarker)
            by = bx;
        // An unset end size keeps the birth size over the whole life.
        const float ex = m_EndSizeX.Sample(m_Random, bx);
        const float ey = m_EndSizeY.Sample(m_Random, by);
        const float s = m_Scale.Sample(m_Random, SizeMarker);
        const float se = m_EndScale.Sample(m_Random, SizeMarker);
        // Either scale stands in for the other when only one is given, and neither gives 1. For
        // example, scale 2 alone scales both sizes by 2.
        const float birthScale = s != SizeMarker ? s : (se != SizeMarker ? se : 1.0f);
        const float deathScale = se != SizeMarker ? se : (s != SizeMarker ? s : 1.0f);
        birthSize.Set(bx * birthScale, by * birthScale);
        deathSize.Set(ex * deathScale, ey * deathScale);
    }

    b2Vec2 ParticleDef::SamplePosition(const b2Vec2& centre, const b2Vec2& emitterScale, const b2Vec2& emitterHalfSize,
                                       float sine, float cosine) const
    {
        // Fractions of the emitter box, 0.5 (the centre) by default; 2·o − 1 maps 0..1 onto −1..1
        // of the scaled half size.
        const float ox = m_OffsetX.Sample(m_Random, 0.5f);
        const float oy = m_OffsetY.Sample(m_Random, 0.5f);
        const float lx = (2.0f * ox - 1.0f) * emitterHalfSize.x * emitterScale.x;
        const float ly = (2.0f * oy - 1.0f) * emitterHalfSize.y * emitterScale.y;
        // The local offset is turned by the emitter's angle. Example: half size (2,1), scale 1,
        // offsets (1, 0.5), sine 1 and cosine 0 give centre + (0, 2).
        return b2Vec2(centre.x + cosine * lx - sine * ly, centre.y + cosine * ly + sine * lx);
    }
}
