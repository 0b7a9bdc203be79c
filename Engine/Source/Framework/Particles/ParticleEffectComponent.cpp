/*
 * Runs a pooled particle emitter for one instance. Activation, deferred to run after construction,
 * reads the owner's properties, links a fixed pool into a free list, loads the kinds, and makes
 * the vertex buffer, material, draw call and render node. Each update ages live particles, writes
 * their quads packed from vertex 0, recycles the dead ones into the free list, and emits new ones
 * along the owner's path from an accumulated time. A late update at dt 0 rewrites the quads with
 * the owner's latest colour and bounds. Render submits only the quads the last update wrote.
 */
#include "Framework/Particles/ParticleEffectComponent.h"

#include "Framework/Assets/AnimationSet.h"
#include "Framework/Entities/InstanceChange.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Entities/SharedBehaviourData.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/Particles/IParticleModifier.h"
#include "Framework/Particles/ParticleDef.h"
#include "Framework/Particles/ParticleSpawnParams.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZLog/Log.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/Angle.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Throw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace App
{
    ParticleEffectComponent::ParticleEffectComponent(LevelRuntime* runtime, InstanceEntity* owner)
        : Component<InstanceEntity>(runtime, owner), MemObject(runtime), StateSaveable(runtime, SaveOrder),
          m_Runtime(runtime), m_Kinds(runtime)
    {
        m_NodeBounds.lowerBound.SetZero();
        m_NodeBounds.upperBound.SetZero();
        m_WrittenBounds = m_NodeBounds;
        // The pool, kinds and renderer objects exist only after this deferred call, so spawning
        // and updating before it finds an empty free list and no kinds.
        runtime->AddDeferredCall([this] { Activate(); }, ActivateOrder);

        LevelPhysicsWorld* world = runtime->GetPhysicsWorld();
        // With "usePhysicsTime" set and a physics world present, ageing follows the physics steps
        // instead of the frame update.
        if (owner->GetProperties()->GetBool("usePhysicsTime", false) && world)
            world->AddPostStepListener([this](const ZUtil::TimeStep& step) { OnUpdate(step); }, UpdateOrder);
        else
            runtime->AddUpdateListener([this](const ZUtil::TimeStep& step) { OnUpdate(step); }, UpdateOrder);
        owner->AddChangeListener([this](const uint32_t& mask) { OnEntityChanged(mask); }, 0, 0xFFFFFFFFu);
        runtime->AddUpdateListener([this](const ZUtil::TimeStep&) { OnLateUpdate(); }, LateUpdateOrder);
    }

    // The lists are emptied before the pool their pointers reach into is cleared.
    ParticleEffectComponent::~ParticleEffectComponent()
    {
        m_Vertices.reset();
        m_Live = ParticleList();
        m_Free = ParticleList();
        m_Pool.clear();
        m_RenderNode.reset();
        m_DrawCall.reset();
        m_Material.reset();
    }

    void ParticleEffectComponent::Activate()
    {
        InstanceEntity* owner = GetOwner();
        const PropertySet* properties = owner->GetProperties();
        m_OriginReset = true;
        m_EmissionOrigin = owner->GetPosition();
        m_EmissionAngle = owner->GetAngle();

        m_Emitting = properties->GetInt32("emitting", 1) != 0;
        m_Additive = properties->GetInt32("additive", 0) != 0;
        const int32_t requested = properties->GetInt32("maxParticles", 200);
        // A requested 20000 becomes 16384 and a request of -5 becomes 0; either case logs a
        // warning.
        m_MaxParticles = std::clamp(requested, 0, MaxPoolSize);
        if (m_MaxParticles != requested)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            GetDebugName() + ": \"maxParticles\" " + std::to_string(requested) +
                                                " is outside 0 to " + std::to_string(MaxPoolSize) + ", using " +
                                                std::to_string(m_MaxParticles));
        m_ExplosionSize = properties->GetInt32("explosionSize", m_MaxParticles);
        m_ParticlesPerSecond = properties->GetFloat("particlesPerSecond", 6.0f);
        // At 6 particles per second, the base interval is about 0.1667 s. A rate multiplier of 2
        // halves it to about 0.0833 s, and a multiplier of 0 or less gives interval 0.
        m_BaseInterval = m_ParticlesPerSecond > 0.0f ? 1.0f / m_ParticlesPerSecond : 0.0f;
        m_Interval = m_RateMultiplier > 0.0f ? m_BaseInterval / m_RateMultiplier : 0.0f;
        // Starting one interval ahead means that, with initialTime 0, the first update with a
        // positive dt already crosses the interval and emits one particle.
        m_Accumulator = properties->GetFloat("initialTime", 0.0f) + m_Interval;

        // Only the first component that implements the modifier interface is used, even if several
        // do.
        for (ComponentBase* component : owner->GetComponents())
            if (auto* modifier = dynamic_cast<IParticleModifier*>(component))
            {
                m_Modifier = modifier;
                break;
            }

        // The pool never moves after this: the lists link its records.
        m_Pool.assign(static_cast<std::size_t>(m_MaxParticles), Particle());
        m_Live = ParticleList();
        m_Free = ParticleList();
        // The free list starts in index order, so TakeFree hands out record 0 first.
        for (int32_t i = 0; i < m_MaxParticles; ++i)
        {
            m_Pool[i].SetIndex(i);
            PushBack(m_Free, &m_Pool[i]);
        }

        m_DrawnCount = 0;
        ZRenderer::IRendererFactory* factory = GetRendererFactory();
        ZRenderer::IRenderer* renderer = GetRenderer();
        // Each particle takes four vertices, one quad. When no buffer is created, the quads are
        // written to the CPU-side vector instead.
        if (factory)
            m_Vertices = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosUvsCol>(
                0, static_cast<uint32_t>(4 * m_MaxParticles), 2);
        if (!m_Vertices)
            m_CpuVertices.resize(static_cast<std::size_t>(4 * m_MaxParticles));

        if (const SharedObjectData* data = owner->GetSharedObjectData())
            for (SharedBehaviourData* behaviour : data->GetBehaviourData())
                if (behaviour->GetBehaviourName() == "ParticleDefSettings")
                    m_Kinds.Add(*behaviour->GetProperties());

        m_NodeBounds = owner->GetBounds();
        if (factory && renderer)
        {
            std::unique_ptr<ZRenderer::IMaterial> material = factory->CreateMaterial(false);
            // Ownership moves to m_Material only when the cast succeeds. Otherwise the local
            // unique_ptr destroys the material and m_Material stays null, which also means no draw
            // call is made.
            m_Material.reset(dynamic_cast<ZRenderer::IStandardMaterial*>(material.get()));
            if (m_Material)
                material.release();
        }
        if (m_Material)
        {
            m_Material->SetBlendMode(m_Additive ? 4 : 1);
            m_DrawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Quads, ZRenderer::BufferRange(m_Vertices.get()),
                                                  ZRenderer::BufferRange(), m_Material.get());
        }
        if (LevelLayerEntity* layer = owner->GetLayer())
            if (ZRenderer::RenderNodeTree* tree = layer->GetRenderNodeTree())
            {
                m_RenderNode.reset();
                m_RenderNode = std::make_unique<ZRenderer::RenderNode>(tree, m_NodeBounds, owner->GetZ());
                m_RenderNode->SetDelegate(this);
            }

        // Pre-picked so that spawning without a preset kind needs no extra draw. It is null when
        // there are no kinds, and SpawnWith and the emission loop both check for that.
        m_NextKind = m_Kinds.Pick();
        SetSaveMask(owner->GetSaveMask());
        m_Spawned = false;
    }

    void ParticleEffectComponent::OnUpdate(const ZUtil::TimeStep& step)
    {
        if (GetOwner()->IsEffectivelyPaused(true))
        {
            // Taking the origin afresh on resume keeps emission from spreading particles along the
            // path the owner moved while paused.
            m_OriginReset = true;
            return;
        }
        Update(step.GetDelta());
    }

    void ParticleEffectComponent::OnLateUpdate()
    {
        InstanceEntity* owner = GetOwner();
        if (!owner->IsEffectivelyVisible() || !(owner->GetEffectiveAlpha() > 0.0f))
            return;
        // Nothing ages at dt 0: with no new particle, no origin to take, no
        // modifier to ask and the same colour and bounds, the rewrite would
        // write the very same quads.
        const b2AABB& bounds = owner->GetBounds();
        if (!m_Spawned && !m_OriginReset && !m_Modifier && owner->GetEffectiveColour() == m_WrittenColour &&
            bounds.lowerBound == m_WrittenBounds.lowerBound && bounds.upperBound == m_WrittenBounds.upperBound)
            return;
        // At dt 0 nothing is emitted, because emitting needs rate times dt above 0.
        Update(0.0f);
    }

    void ParticleEffectComponent::OnEntityChanged(uint32_t mask)
    {
        // Only a z change needs the node reordered; bounds are pushed after every update anyway.
        if (mask & InstanceChange::Z)
            UpdateRenderNode();
    }

    void ParticleEffectComponent::UpdateRenderNode()
    {
        if (!m_RenderNode)
            return;
        m_RenderNode->SetBounds(m_NodeBounds);
        m_RenderNode->SetOrder(GetOwner()->GetZ());
    }

    // Constant-time linking. The record must not be in any list already, because its links are
    // overwritten without unlinking it.
    void ParticleEffectComponent::PushBack(ParticleList& list, Particle* particle)
    {
        particle->previous = list.last;
        particle->next = nullptr;
        if (list.last)
            list.last->next = particle;
        else
            list.first = particle;
        list.last = particle;
        ++list.count;
    }

    // The record must belong to the list given, otherwise that list's ends and count go wrong. Its
    // links are cleared so that a later PushBack starts clean.
    void ParticleEffectComponent::Remove(ParticleList& list, Particle* particle)
    {
        if (particle->previous)
            particle->previous->next = particle->next;
        else
            list.first = particle->next;
        if (particle->next)
            particle->next->previous = particle->previous;
        else
            list.last = particle->previous;
        particle->next = nullptr;
        particle->previous = nullptr;
        --list.count;
    }

    // Returns null when the pool is exhausted or was made with zero records.
    Particle* ParticleEffectComponent::TakeFree()
    {
        Particle* particle = m_Free.first;
        if (!particle)
            return nullptr;
        Remove(m_Free, particle);
        PushBack(m_Live, particle);
        return particle;
    }

    void ParticleEffectComponent::FillSpawnParams(ParticleSpawnParams& params, const b2Vec2& point, float angle)
    {
        // The filled flag makes repeated calls leave an already completed set untouched.
        if (params.filled)
            return;
        if (!params.kind)
        {
            params.kind = m_NextKind;
            // Each spawn without a preset kind uses the pre-picked kind and draws the next one.
            m_NextKind = m_Kinds.Pick();
        }
        const ParticleDef* kind = params.kind;
        const InstanceEntity* owner = GetOwner();
        const b2Vec2 scale = owner->GetScale();
        const float sine = std::sin(angle);
        const float cosine = std::cos(angle);
        // If either size is missing, both are drawn. A birth size of (2, 3), owner scale (2, 1)
        // and particle scale 0.5 give (2, 1.5).
        if (!params.birthSize || !params.deathSize)
        {
            b2Vec2 birth;
            b2Vec2 death;
            kind->SampleSizes(birth, death);
            params.birthSize = b2Vec2(birth.x * scale.x * m_ParticleScale, birth.y * scale.y * m_ParticleScale);
            params.deathSize = b2Vec2(death.x * scale.x * m_ParticleScale, death.y * scale.y * m_ParticleScale);
        }
        if (!params.position)
            params.position = kind->SamplePosition(point, scale, owner->GetHalfSize(), sine, cosine);
        if (!params.velocity)
        {
            const b2Vec2 v = kind->SampleVelocity();
            // The velocity is scaled per axis and then rotated by the angle. At π/2, with sine 1
            // and cosine 0, (v.x, v.y) becomes (-scale.y·v.y, scale.x·v.x).
            params.velocity = b2Vec2(scale.x * v.x * cosine - scale.y * v.y * sine,
                                     scale.y * v.y * cosine + scale.x * v.x * sine);
        }
        if (!params.lifetime)
            params.lifetime = kind->SampleLifetime();
        if (!params.animationStart)
            params.animationStart = kind->SampleAnimationStart();
        if (!params.colour)
            params.colour = kind->SampleColour();
        const bool constant = kind->GetRotateMode() == ParticleDef::RotateMode::Constant;
        if (!params.angle)
            params.angle = constant ? kind->SampleStartAngle() + 57.29578f * angle : 0.0f;
        if (!params.startTime)
            params.startTime = kind->SampleStartTime();
        if (!params.angularVelocity)
            params.angularVelocity = constant ? kind->SampleAngularVelocity() : 0.0f;
        params.filled = true;
    }

    Particle* ParticleEffectComponent::SpawnWith(ParticleSpawnParams& params)
    {
        // Without a kind there is nothing to draw a particle's values from.
        if (!params.kind && !m_NextKind)
            return nullptr;
        // The free record is taken before the values are filled, so a full pool neither consumes
        // the pre-picked kind nor draws from the kind.
        Particle* particle = TakeFree();
        if (!particle)
            return nullptr;
        const InstanceEntity* owner = GetOwner();
        FillSpawnParams(params, owner->GetPosition(), owner->GetAngle());
        particle->Init(params, m_Modifier);
        // Forces the next update to run and draw even when nothing was drawn before.
        m_Spawned = true;
        return particle;
    }

    Particle* ParticleEffectComponent::Spawn()
    {
        ParticleSpawnParams params;
        return SpawnWith(params);
    }

    Particle* ParticleEffectComponent::SpawnAt(const b2Vec2& position, const b2Vec2& velocity, float lifetime)
    {
        ParticleSpawnParams params;
        params.position = position;
        params.velocity = velocity;
        params.lifetime = lifetime;
        return SpawnWith(params);
    }

    void ParticleEffectComponent::Explode(int n)
    {
        // A negative n skips both loops, so no particle spawns.
        if (n == 0)
            n = m_ExplosionSize;
        const InstanceEntity* owner = GetOwner();
        m_EmissionOrigin = owner->GetPosition();
        m_EmissionAngle = owner->GetAngle();
        // With n = 10 and kind minimums 3, 4 and 5: the first kind gets 3 (7 left), the second 4
        // (3 left) and the third min(5, 3) = 3, so nothing is left for the random part.
        for (int i = 0; i < m_Kinds.GetCount() && n > 0; ++i)
        {
            ParticleDef* kind = m_Kinds.GetAt(i);
            const int guaranteed = std::min(kind->GetExplosionMinSpawn(), n);
            for (int j = 0; j < guaranteed; ++j, --n)
            {
                ParticleSpawnParams params;
                params.kind = kind;
                if (!SpawnWith(params))
                    return;
            }
        }
        m_NextKind = m_Kinds.Pick();
        for (; n > 0; --n)
            if (!Spawn())
                break;
    }

    void ParticleEffectComponent::SetEmitting(bool emitting)
    {
        if (emitting && !m_Emitting)
        {
            const InstanceEntity* owner = GetOwner();
            m_EmissionOrigin = owner->GetPosition();
            m_EmissionAngle = owner->GetAngle();
            // As at activation, the accumulator starts one interval ahead, so the next update with
            // a positive dt emits at once from the current position.
            m_Accumulator = m_Interval;
            m_Emitting = true;
        }
        else if (!emitting && m_Emitting)
        {
            m_Emitting = false;
        }
    }

    void ParticleEffectComponent::SetRateMultiplier(float multiplier)
    {
        m_RateMultiplier = multiplier;
        // The accumulator is left as it is. A multiplier of 0 or less stops emission in Update and
        // resets the accumulator there.
        m_Interval = multiplier > 0.0f ? m_BaseInterval / multiplier : 0.0f;
    }

    void ParticleEffectComponent::SetAlpha(float alpha) { GetOwner()->SetAlpha(alpha); }

    void ParticleEffectComponent::Translate(const b2Vec2& offset)
    {
        m_EmissionOrigin += offset;
        for (Particle* p = m_Live.first; p; p = p->next)
            p->Translate(offset);
        // Makes the late update rewrite the moved quads.
        m_Spawned = true;
    }

    void ParticleEffectComponent::Update(float dt)
    {
        const InstanceEntity* owner = GetOwner();
        if (m_OriginReset)
        {
            m_OriginReset = false;
            m_EmissionOrigin = owner->GetPosition();
            m_EmissionAngle = owner->GetAngle();
        }
        const float rate = m_ParticlesPerSecond * m_RateMultiplier;
        const bool emitting = m_Emitting && rate * dt > 0.0f;
        // Skips locking the buffer when nothing is drawn, nothing was spawned and nothing will be
        // emitted. The quads from the last write stay as they were.
        if (m_DrawnCount <= 0 && !m_Spawned && !emitting)
            return;
        // Time builds up only while emitting at a positive rate; otherwise the backlog is dropped.
        if (m_Emitting && rate > 0.0f)
            m_Accumulator += dt;
        else
            m_Accumulator = 0.0f;

        ZRenderer::VertexPosUvsCol* vertices = m_CpuVertices.data();
        if (m_Vertices)
        {
            const ZRenderer::BufferWriteView view = m_Vertices->LockWrite(ZRenderer::BufferAccess::ReadWrite);
            // With an invalid view the update ends before ageing anything, and m_DrawnCount keeps
            // its old value. A pool of zero records is allowed to go on, since it writes no
            // vertices.
            if (!view.IsValid() && m_MaxParticles > 0)
                return;
            vertices = static_cast<ZRenderer::VertexPosUvsCol*>(view.GetData());
        }
        // Survivors write in list order from slot 0, so dead particles leave no gaps in the
        // buffer.
        m_DrawnCount = 0;

        const b2AABB bounds = owner->GetBounds();
        const b2Vec2 position = owner->GetPosition();
        const float angle = owner->GetAngle();
        const ZUtil::Colour<float> colour = owner->GetEffectiveColour();
        m_NodeBounds = bounds;
        m_WrittenColour = colour;
        m_WrittenBounds = bounds;

        for (Particle* p = m_Live.first; p;)
        {
            Particle* next = p->next;
            // Records die and are reused in any order, so the live list
            // wanders through the pool: fetch the next one while this one
            // is worked on.
            if (next)
                __builtin_prefetch(next);
            // The particle writes its quad into the next slot and reports whether it is still
            // alive. A dead one goes to the end of the free list.
            if (p->Update(dt, bounds, m_NodeBounds, colour, vertices + 4 * m_DrawnCount, m_Modifier))
                ++m_DrawnCount;
            else
            {
                Remove(m_Live, p);
                PushBack(m_Free, p);
            }
            p = next;
        }

        // With interval 0.1 and accumulator 0.35, f is 0.286, 0.4 and then 0.667 of the distance
        // still left from the moving origin. That places three particles at 2/7, 4/7 and 6/7 of
        // the way to the position, and stops with 0.05 left.
        while (emitting && m_Accumulator > m_Interval)
        {
            const float f = m_Interval / m_Accumulator;
            b2Vec2 point;
            if (f <= 0.0f)
                point = m_EmissionOrigin;
            else if (f >= 1.0f)
                point = position;
            else
                point = (1.0f - f) * m_EmissionOrigin + f * position;
            const float m = m_Accumulator == 0.0f ? 0.0f : std::clamp(m_Interval / m_Accumulator, 0.0f, 1.0f);
            ZUtil::Angle from;
            from.SetRadians(m_EmissionAngle);
            ZUtil::Angle to;
            to.SetRadians(angle);
            const float a = ZUtil::Angle::Lerp(from, to, m).GetRadians();

            if (!m_NextKind)
                break; // no kinds: nothing to emit
            ParticleSpawnParams params;
            FillSpawnParams(params, point, a);
            Particle* particle = TakeFree();
            if (!particle)
                break;
            particle->Init(params, m_Modifier);
            // The new particle is aged by the time still in the accumulator, so particles emitted
            // earlier in the step have moved further.
            if (particle->Update(m_Accumulator, bounds, m_NodeBounds, colour, vertices + 4 * m_DrawnCount, m_Modifier))
                ++m_DrawnCount;
            else
            {
                Remove(m_Live, particle);
                PushBack(m_Free, particle);
            }
            m_EmissionAngle = a;
            m_EmissionOrigin = point;
            m_Accumulator -= m_Interval;
        }
        // Reached only after a break, when the pool is full or there is no kind. Whole intervals
        // are dropped (0.35 with interval 0.1 becomes 0.05), so a pool that frees up later does
        // not release the backlog at once.
        if (emitting && m_Accumulator > m_Interval)
            m_Accumulator = std::fmod(m_Accumulator, m_Interval);

        if (m_Vertices)
            m_Vertices->Unlock();
        UpdateRenderNode();
        // Cleared only here, so any spawn or translate between updates makes the late update
        // rewrite.
        m_Spawned = false;
    }

    void ParticleEffectComponent::Render(ZRenderer::IRenderer& renderer)
    {
        const InstanceEntity* owner = GetOwner();
        if (!owner->IsEffectivelyVisible() || owner->GetEffectiveAlpha() == 0.0f || m_DrawnCount <= 0 || !m_DrawCall)
            return;
        // Without an animation set the quads draw untextured.
        const AnimationSet* set = owner->GetAnimationSet();
        m_Material->SetTexture(set ? set->GetTexture(0) : nullptr);
        // Only the quads written by the last update are drawn, at four vertices each.
        m_DrawCall->SetVertexRange(0, static_cast<uint32_t>(4 * m_DrawnCount));
        renderer.Submit(m_DrawCall.get());
    }

    void ParticleEffectComponent::SaveState(SaveStateWriter& writer, uint32_t)
    {
        writer.WriteBool(m_Emitting);
        writer.WriteFloat(m_Accumulator);
        // The pool records and the list heads hold addresses into m_Pool. RestoreState copies them
        // back byte for byte into m_Pool, which is not reallocated after activation.
        writer.WriteArray(m_Pool);
        writer.WriteRecord(m_Live);
        writer.WriteRecord(m_Free);
    }

    void ParticleEffectComponent::RestoreState(SaveStateReader& reader, uint32_t)
    {
        // Everything is read into locals first, so a pool of a mismatched size throws before any
        // member changes.
        bool emitting = m_Emitting;
        float accumulator = m_Accumulator;
        reader.ReadBool(emitting);
        reader.ReadFloat(accumulator);
        std::vector<Particle> pool;
        reader.ReadArray(pool);
        // The records link each other by address: only a pool of the same
        // size can take them without moving.
        if (pool.size() != m_Pool.size())
            ZUtil::Throw<ZUtil::DeserializationException>(
                "Framework/ParticleEffectComponent", __LINE__,
                GetDebugName() + ": the saved particle pool holds " + std::to_string(pool.size()) +
                    " records, this effect " + std::to_string(m_Pool.size()));
        ParticleList live;
        ParticleList free;
        reader.ReadRecord(live);
        reader.ReadRecord(free);
        m_Emitting = emitting;
        m_Accumulator = accumulator;
        if (!pool.empty())
            std::memcpy(static_cast<void*>(m_Pool.data()), pool.data(), pool.size() * sizeof(Particle));
        m_Live = live;
        m_Free = free;
        // The next update then rewrites the quads from the restored particles.
        m_Spawned = true;
    }
}
