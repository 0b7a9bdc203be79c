#pragma once
#include "ZUtil/Colour.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>

namespace ZRenderer
{
    struct VertexPosUvsCol;
}

namespace App
{
    class IParticleModifier;
    class ParticleDef;
    struct ParticleSpawnParams;

    // A particle evaluated at one moment.
    struct ParticleState
    {
        bool alive = false;
        // Seconds after the start delay, through the time curve.
        float x = 0.0f;
        float lifeFraction = 0.0f;
        b2Vec2 position = b2Vec2(0.0f, 0.0f);
        b2Vec2 velocity = b2Vec2(0.0f, 0.0f);
        b2Vec2 halfSize = b2Vec2(0.0f, 0.0f);
    };

    // One record of an effect's pool. It keeps the particle's birth values
    // only: its state at any age is a closed formula of them (constant birth
    // velocity plus constant gravity, size linear in the life fraction, an
    // optional curve of time), so nothing is integrated step by step. Plain
    // data: the effect saves the pool as bytes and links records into its
    // lists through the public links.
    class Particle
    {
    public:
        // Where the quad of a particle still in its start delay is put.
        static constexpr float HiddenCoordinate = -9999.0f;

        void Init(const ParticleSpawnParams& params, IParticleModifier* modifier);

        bool IsAlive() const { return m_Kind != nullptr; }
        void Kill() { m_Kind = nullptr; }
        int GetIndex() const { return m_Index; }
        void SetIndex(int32_t index) { m_Index = index; }

        // The state x seconds after the start delay.
        ParticleState Evaluate(float x) const;
        // The state at an age: the start delay taken off, the time curve
        // applied.
        ParticleState EvaluateCurved(float age) const;

        // Ages the particle by dt and writes its quad into vertices (four),
        // growing nodeBounds over it; false when it is dead afterwards. A
        // particle whose corners are not finite dies undrawn.
        bool Update(float dt, const b2AABB& ownerBounds, b2AABB& nodeBounds, const ZUtil::Colour<float>& colour,
                    ZRenderer::VertexPosUvsCol* vertices, IParticleModifier* modifier);

        // Moves a living particle's path.
        void Translate(const b2Vec2& offset);
        // For modifiers: the path continues from the point it has at age with
        // velocity v.
        void SetVelocityAt(const b2Vec2& v, float age);
        // For modifiers: only while held.
        void SetOriginAndVelocity(const b2Vec2& position, const b2Vec2& velocity);

        ParticleDef* GetKind() const { return m_Kind; }
        bool IsHeld() const { return m_Held != 0; }
        void SetHeld(bool held) { m_Held = held ? 1 : 0; }
        bool IsPremultiplied() const { return m_Premultiplied != 0; }
        const b2Vec2& GetOrigin() const { return m_Origin; }
        const b2Vec2& GetVelocity() const { return m_Velocity; }
        const b2Vec2& GetBirthSize() const { return m_BirthSize; }
        const b2Vec2& GetDeathSize() const { return m_DeathSize; }
        float GetAge() const { return m_Age; }
        float GetLifetime() const { return m_Lifetime; }
        float GetStartTime() const { return m_StartTime; }
        float GetStartAngle() const { return m_StartAngle; }
        float GetAngularVelocity() const { return m_AngularVelocity; }
        float GetAnimationStart() const { return m_AnimationStart; }
        const ZUtil::Colour<float>& GetColour() const { return m_Colour; }

        // The links of the live or free list.
        Particle* next;
        Particle* previous;

    private:
        int32_t m_Index;
        ParticleDef* m_Kind;
        uint8_t m_Premultiplied;
        uint8_t m_Held;
        b2Vec2 m_Origin;
        b2Vec2 m_BirthSize;
        b2Vec2 m_DeathSize;
        float m_Age;
        float m_Lifetime;
        float m_InverseLifetime;
        float m_StartAngle;
        b2Vec2 m_Velocity;
        float m_AngularVelocity;
        float m_AnimationStart;
        ZUtil::Colour<float> m_Colour;
        float m_StartTime;
    };
}
