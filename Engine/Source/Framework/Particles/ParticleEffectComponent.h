#pragma once
#include "Framework/Particles/Particle.h"
#include "Framework/Particles/ParticleDefSet.h"
#include "Framework/Runtime/Component.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"
#include "ZRenderer/IRenderNodeDelegate.h"
#include "ZRenderer/VertexTypes.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ZRenderer
{
    class IDrawCall;
    class IStandardMaterial;
    class RenderNode;
    template <class T>
    class FlatVertexBuffer;
}

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class IParticleModifier;
    class InstanceEntity;
    class LevelRuntime;
    struct ParticleSpawnParams;

    // Turns an instance into a particle emitter: particles of the kinds its
    // "ParticleDefSettings" records describe, emitted at a steady rate along
    // the owner's path and in bursts, from a pool made once at activation.
    // Every live particle's quad goes into one vertex buffer, drawn with one
    // draw call through a render node of the owner's layer. Nothing is
    // allocated after activation: spawning and dying move records between
    // two intrusive lists.
    //
    // Updates at 3000 (the physics world's post-step with "usePhysicsTime")
    // and rewrites its vertices at 4000 with the owner's latest colour.
    class ParticleEffectComponent : public Component<InstanceEntity>,
                                    public MemObject,
                                    public ZRenderer::IRenderNodeDelegate,
                                    public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = -3000;
        static constexpr int32_t ActivateOrder = -4000;
        static constexpr int32_t UpdateOrder = 3000;
        static constexpr int32_t LateUpdateOrder = 4000;
        // Quads of 16-bit indices: the most particles one effect can draw.
        static constexpr int32_t MaxPoolSize = 16384;

        ParticleEffectComponent(LevelRuntime* runtime, InstanceEntity* owner);
        ~ParticleEffectComponent() override;

        // A burst of n particles (0: the explosion size): first each kind's
        // explosion minimum in explode-z order, then kinds at random. They
        // appear from the next update.
        void Explode(int n);
        // One particle with nothing preset; null when the pool is full.
        Particle* Spawn();
        // Fills the missing values at the owner's position and angle; null
        // when the pool is full.
        Particle* SpawnWith(ParticleSpawnParams& params);
        Particle* SpawnAt(const b2Vec2& position, const b2Vec2& velocity, float lifetime);

        void SetEmitting(bool emitting);
        bool IsEmitting() const { return m_Emitting; }
        void SetRateMultiplier(float multiplier);
        // For particles spawned from now on.
        void SetParticleScale(float scale) { m_ParticleScale = scale; }
        // The owner's alpha.
        void SetAlpha(float alpha);
        // Moves the emission origin and every living particle.
        void Translate(const b2Vec2& offset);
        // Ages and emits by dt and rewrites every quad.
        void Update(float dt);

        void Render(ZRenderer::IRenderer& renderer) override;
        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

        int32_t GetMaxParticles() const { return m_MaxParticles; }
        int32_t GetExplosionSize() const { return m_ExplosionSize; }
        float GetParticlesPerSecond() const { return m_ParticlesPerSecond; }
        float GetInterval() const { return m_Interval; }
        float GetAccumulator() const { return m_Accumulator; }
        bool IsAdditive() const { return m_Additive; }
        // Particles written by the last update, packed from vertex 0.
        int32_t GetDrawnCount() const { return m_DrawnCount; }
        int32_t GetLiveCount() const { return m_Live.count; }
        // The live particles in drawing order.
        const Particle* GetFirstLive() const { return m_Live.first; }
        const b2AABB& GetNodeBounds() const { return m_NodeBounds; }
        const b2Vec2& GetEmissionOrigin() const { return m_EmissionOrigin; }
        ParticleDefSet& GetKinds() { return m_Kinds; }
        // The quads, when there is no renderer to hold them.
        const std::vector<ZRenderer::VertexPosUvsCol>& GetCpuVertices() const { return m_CpuVertices; }
        ZRenderer::RenderNode* GetRenderNode() const { return m_RenderNode.get(); }
        ZRenderer::IStandardMaterial* GetMaterial() const { return m_Material.get(); }
        ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvsCol>* GetVertexBuffer() const { return m_Vertices.get(); }

    private:
        // An intrusive list of pool records; saved as bytes.
        struct ParticleList
        {
            int32_t count = 0;
            Particle* first = nullptr;
            Particle* last = nullptr;
        };

        void Activate();
        void OnUpdate(const ZUtil::TimeStep& step);
        void OnLateUpdate();
        void OnEntityChanged(uint32_t mask);
        void UpdateRenderNode();
        void FillSpawnParams(ParticleSpawnParams& params, const b2Vec2& point, float angle);
        // The first free record moved to the end of the live list.
        Particle* TakeFree();
        static void PushBack(ParticleList& list, Particle* particle);
        static void Remove(ParticleList& list, Particle* particle);

        ParticleDefSet m_Kinds;
        ParticleDef* m_NextKind = nullptr;
        IParticleModifier* m_Modifier = nullptr;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvsCol>> m_Vertices;
        // Where the quads go when there is no renderer to draw them.
        std::vector<ZRenderer::VertexPosUvsCol> m_CpuVertices;
        std::vector<Particle> m_Pool;
        ParticleList m_Live;
        ParticleList m_Free;
        b2AABB m_NodeBounds;
        int32_t m_MaxParticles = 0;
        int32_t m_ExplosionSize = 0;
        int32_t m_DrawnCount = 0;
        bool m_OriginReset = true;
        b2Vec2 m_EmissionOrigin = b2Vec2(0.0f, 0.0f);
        float m_EmissionAngle = 0.0f;
        bool m_Emitting = true;
        float m_ParticlesPerSecond = 0.0f;
        float m_BaseInterval = 0.0f;
        float m_Interval = 0.0f;
        float m_Accumulator = 0.0f;
        bool m_Additive = false;
        float m_ParticleScale = 1.0f;
        float m_RateMultiplier = 1.0f;
        bool m_Spawned = false;
        // What the last update wrote the quads with: when the late update
        // would find the same, it has nothing to rewrite.
        ZUtil::Colour<float> m_WrittenColour;
        b2AABB m_WrittenBounds;
    };
}
