/*
 * Evaluates a particle from its birth values by closed formulas and turns the result into one quad
 * per update. Init copies the spawn parameters, with defaults for the gaps, then calls the
 * modifier's OnSpawn. Update advances the age and evaluates the particle through EvaluateCurved
 * and Evaluate. It kills the particle when it is past its life, unsized, without animation or, for
 * a bounded kind, outside the owner's box; otherwise it builds the corners by the rotate mode,
 * grows the node's bounds and writes position, texture coordinates and faded colour into four
 * vertices. SetVelocityAt and SetOriginAndVelocity rewrite the birth values so the formula
 * continues from a chosen point.
 */
#include "Framework/Particles/Particle.h"

#include "Framework/Assets/Animation.h"
#include "Framework/Particles/IParticleModifier.h"
#include "Framework/Particles/ParticleDef.h"
#include "Framework/Particles/ParticleSpawnParams.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/VertexTypes.h"

#include <algorithm>
#include <cmath>

namespace App
{
    void Particle::Init(const ParticleSpawnParams& params, IParticleModifier* modifier)
    {
        m_Kind = params.kind;
        m_Premultiplied = 0;
        // The header flag of the texture at time 0 of the kind's animation decides whether Update
        // scales the colour channels by alpha; without an animation or texture the flag stays 0.
        if (Animation* animation = m_Kind ? m_Kind->GetAnimation() : nullptr)
            if (const ZRenderer::ITexture2D* texture = animation->GetTextureAt(0.0f))
                m_Premultiplied = texture->GetHeaderFlag() ? 1 : 0;
        m_Held = 0;
        m_Origin = params.position.value_or(b2Vec2(0.0f, 0.0f));
        m_BirthSize = params.birthSize.value_or(b2Vec2(0.0f, 0.0f));
        m_DeathSize = params.deathSize.value_or(b2Vec2(0.0f, 0.0f));
        m_Lifetime = params.lifetime.value_or(1.0f);
        m_InverseLifetime = 1.0f / m_Lifetime;
        m_Velocity = params.velocity.value_or(b2Vec2(0.0f, 0.0f));
        m_AnimationStart = params.animationStart.value_or(0.0f);
        m_Colour = params.colour.value_or(ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f));
        m_StartTime = params.startTime.value_or(0.0f);
        m_Age = 0.0f;
        // The other modes never read the angles.
        if (m_Kind && m_Kind->GetRotateMode() == ParticleDef::RotateMode::Constant)
        {
            m_StartAngle = params.angle.value_or(0.0f);
            m_AngularVelocity = params.angularVelocity.value_or(0.0f);
        }
        // The modifier sees the particle with every birth value already set, so it may overwrite
        // any of them.
        if (modifier)
            modifier->OnSpawn(*this);
    }

    ParticleState Particle::Evaluate(float x) const
    {
        ParticleState state;
        state.x = x;
        // Outside [0, lifetime] only x is filled and alive stays false, so callers can tell the
        // start delay (x < 0) from the end (x > lifetime).
        if (x < 0.0f || x > m_Lifetime)
            return state;
        state.alive = true;
        const float t = x / m_Lifetime;
        state.lifeFraction = t;
        // Gravity is dropped while held, so a held particle moves in a straight line at its birth
        // velocity.
        const b2Vec2 g = m_Held || !m_Kind ? b2Vec2(0.0f, 0.0f) : m_Kind->GetGravity();
        // Constant acceleration: origin + x·v + x²/2·g. Example: v = (2,0), g = (0,-10), x = 1
        // gives origin + (2,-5) and velocity (2,-10).
        state.position = m_Origin + x * (m_Velocity + (x / 2.0f) * g);
        state.velocity = m_Velocity + x * g;
        // Linear from birth to death size, halved to half extents; with birth 4, death 8 and t =
        // 0.25 the half width is 0.5·(3 + 2) = 2.5.
        state.halfSize = 0.5f * ((1.0f - t) * m_BirthSize + t * m_DeathSize);
        return state;
    }

    ParticleState Particle::EvaluateCurved(float age) const
    {
        // Negative while the particle is still in its start delay.
        float x = age - m_StartTime;
        const float exponent = m_Kind ? m_Kind->GetTimeExponent() : 1.0f;
        // Only times strictly inside the life are remapped, and both ends stay fixed. Example:
        // lifetime 2, exponent 2, x = 1 gives (0.5)²·2 = 0.5.
        if (exponent != 1.0f && x > 0.0f && x < m_Lifetime)
            x = std::pow(x / m_Lifetime, exponent) * m_Lifetime;
        return Evaluate(x);
    }

    bool Particle::Update(float dt, const b2AABB& ownerBounds, b2AABB& nodeBounds, const ZUtil::Colour<float>& colour,
                          ZRenderer::VertexPosUvsCol* vertices, IParticleModifier* modifier)
    {
        if (!m_Kind)
            return false;
        m_Age += dt;
        const ParticleState s = EvaluateCurved(m_Age);
        // The quad is parked at the hidden coordinate so it keeps its place in the buffer without
        // showing, and the particle still counts as alive.
        if (s.x < 0.0f)
        {
            for (int k = 0; k < 4; ++k)
                vertices[k].position.Set(HiddenCoordinate, HiddenCoordinate);
            return true;
        }
        if (s.x > m_Lifetime)
        {
            Kill();
            return false;
        }
        Animation* animation = m_Kind->GetAnimation();
        const b2Vec2& p = s.position;
        // The bounds test checks only the centre p and is inclusive on the box's edges.
        if (!animation || !m_Kind->HasSize() ||
            (m_Kind->IsBounded() && !(ownerBounds.lowerBound.x <= p.x && p.x <= ownerBounds.upperBound.x &&
                                                    ownerBounds.lowerBound.y <= p.y && p.y <= ownerBounds.upperBound.y)))
        {
            Kill();
            return false;
        }
        // The position and size used below are those computed before the call; only a kill is
        // checked right away.
        if (modifier)
        {
            modifier->OnUpdate(*this, s);
            if (!m_Kind)
                return false;
        }

        const float t = s.lifeFraction;
        // Scale times life fraction plus the particle's start offset, wrapped by fmod. For
        // example, scale 2, t = 0.75 and start 0.2 give 0.7. A negative sum stays negative.
        double phase = std::fmod(static_cast<double>(m_Kind->GetAnimationScale()) * t + m_AnimationStart, 1.0);
        // An infinite or NaN phase falls back to the start of the animation.
        if (!std::isfinite(phase))
            phase = 0.0;
        const AnimationFrame frame = animation->GetFrameAt(static_cast<float>(phase * animation->GetDuration()));

        const float hw = s.halfSize.x;
        const float hh = s.halfSize.y;
        b2Vec2 corners[4];
        switch (m_Kind->GetRotateMode())
        {
        // Corners are ordered (−x,−y), (+x,−y), (−x,+y), (+x,+y) around p, the order in which
        // texture coordinates are written below.
        case ParticleDef::RotateMode::None:
            corners[0].Set(p.x - hw, p.y - hh);
            corners[1].Set(p.x + hw, p.y - hh);
            corners[2].Set(p.x - hw, p.y + hh);
            corners[3].Set(p.x + hw, p.y + hh);
            break;
        case ParticleDef::RotateMode::FollowHeading:
        {
            // The heading includes gravity also while held.
            b2Vec2 d = m_Velocity + s.x * m_Kind->GetGravity();
            const float length = d.Length();
            // Below float epsilon the direction becomes zero and all four corners collapse onto p.
            d = length < 1.1920929e-7f ? b2Vec2(0.0f, 0.0f) : (1.0f / length) * d;
            const b2Vec2 u(-d.y, d.x);
            corners[0] = p - hw * u - hh * d;
            corners[1] = p + hw * u - hh * d;
            corners[2] = p - hw * u + hh * d;
            corners[3] = p + hw * u + hh * d;
            break;
        }
        case ParticleDef::RotateMode::Constant:
        {
            // The picture's up axis points along the particle's angle.
            const float r = (m_AngularVelocity * s.x + m_StartAngle) * 0.017453292f - 1.5707964f;
            const float sine = std::sin(r);
            const float cosine = std::cos(r);
            const b2Vec2 axisX(cosine * hw, sine * hw);
            const b2Vec2 axisY(-sine * hh, cosine * hh);
            static const float wholeBox[4] = {0.0f, 0.0f, 1.0f, 1.0f};
            // The frame's rectangle places the corners inside the box; for example, (0.25, 0,
            // 0.75, 1) puts corner 0 at p − 0.5·axisX − axisY.
            const float* rect = frame.rectangle ? frame.rectangle : wholeBox;
            const float us[4] = {rect[0], rect[2], rect[0], rect[2]};
            const float vs[4] = {rect[1], rect[1], rect[3], rect[3]};
            for (int k = 0; k < 4; ++k)
                corners[k] = p + (2.0f * us[k] - 1.0f) * axisX + (2.0f * vs[k] - 1.0f) * axisY;
            break;
        }
        }

        // Sizes the data left at the marker, a lifetime of 0 or a path gone
        // to infinity: nothing of it may reach the buffer or the node's box.
        for (const b2Vec2& c : corners)
            if (!std::isfinite(c.x) || !std::isfinite(c.y))
            {
                Kill();
                return false;
            }
        // nodeBounds is only widened here, never reset.
        for (const b2Vec2& c : corners)
        {
            nodeBounds.lowerBound.x = std::min(nodeBounds.lowerBound.x, c.x);
            nodeBounds.lowerBound.y = std::min(nodeBounds.lowerBound.y, c.y);
            nodeBounds.upperBound.x = std::max(nodeBounds.upperBound.x, c.x);
            nodeBounds.upperBound.y = std::max(nodeBounds.upperBound.y, c.y);
        }

        // The effect's colour times the particle's; the fades below change only alpha.
        float r = colour.r * m_Colour.r;
        float g = colour.g * m_Colour.g;
        float b = colour.b * m_Colour.b;
        float a = colour.a * m_Colour.a;
        // Held particles keep their unfaded alpha.
        if (!m_Held)
        {
            const float fadeIn = m_Kind->GetFadeInEnd();
            const float fadeOut = m_Kind->GetFadeOutStart();
            // Linear fades over the life fraction: with fadeIn 0.2, alpha halves at t = 0.1; with
            // fadeOut 0.8, it halves at t = 0.9.
            if (fadeIn > t)
                a *= fadeIn == 0.0f ? 0.0f : t / fadeIn;
            else if (t > fadeOut)
                a *= fadeOut == 1.0f ? 1.0f : 1.0f - (t - fadeOut) / (1.0f - fadeOut);
        }
        if (m_Premultiplied)
        {
            r *= a;
            g *= a;
            b *= a;
        }
        const ZUtil::Colour<unsigned char> bytes(ZUtil::ChannelToByte(r), ZUtil::ChannelToByte(g),
                                                 ZUtil::ChannelToByte(b), ZUtil::ChannelToByte(a));
        for (uint32_t k = 0; k < 4; ++k)
        {
            vertices[k].position = corners[k];
            // A frame without coordinates for a corner gives it (0,0).
            const b2Vec2* uv = frame.texCoords.At(k);
            vertices[k].uv = uv ? *uv : b2Vec2(0.0f, 0.0f);
            vertices[k].colour = bytes;
        }
        return true;
    }

    // Moving the origin moves every point of the closed-form path at once.
    void Particle::Translate(const b2Vec2& offset)
    {
        if (IsAlive())
            m_Origin += offset;
    }

    void Particle::SetVelocityAt(const b2Vec2& v, float age)
    {
        const ParticleState s = EvaluateCurved(age);
        // In the delay or past the life, only the birth velocity is replaced.
        if (!s.alive)
        {
            m_Velocity = v;
            return;
        }
        const b2Vec2 g = m_Held || !m_Kind ? b2Vec2(0.0f, 0.0f) : m_Kind->GetGravity();
        // Solves the formula backwards so the path passes through the current point with velocity
        // v. Example: g = (0,-10), x = 1, v = (3,0), point (5,5) gives birth velocity (3,10) and
        // origin (2,0).
        m_Velocity = v - s.x * g;
        m_Origin = s.position - s.x * (m_Velocity + (s.x / 2.0f) * g);
    }

    void Particle::SetOriginAndVelocity(const b2Vec2& position, const b2Vec2& velocity)
    {
        // A particle that is not held keeps its values.
        if (!m_Held)
            return;
        m_Origin = position;
        m_Velocity = velocity;
    }
}
