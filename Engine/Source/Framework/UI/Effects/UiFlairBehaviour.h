#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "ZRenderer/IRenderNodeDelegate.h"

#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class IDrawCall;
    class IStandardMaterial;
    class RenderNode;
    struct VertexPosCol;
    template <class T>
    class FlatVertexBuffer;
}

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    // A slowly turning star of beams over its object's box: each beam a
    // triangle from the centre (start colour) to the rim (end colour). The
    // star's geometry is built once per (beam count, colours) for the whole
    // program and drawn with one draw call; turning and placing it are the
    // model matrix's job. It turns the object itself, so the object's other
    // visuals turn with it.
    class UiFlairBehaviour : public BehaviourComponent<InstanceEntity>, public ZRenderer::IRenderNodeDelegate
    {
    public:
        // Counts above this are taken for a data mistake, as negative ones.
        static constexpr int32_t MaxBeamCount = 10000;
        static constexpr float TurnSpeed = 0.4f; // radians per second

        UiFlairBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);
        ~UiFlairBehaviour() override;

        void Render(ZRenderer::IRenderer& renderer) override;

        // The shared star (null without beams).
        const ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosCol>* GetVertexBuffer() const { return m_Vertices; }
        int32_t GetBeamCount() const { return m_BeamCount; }

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void OnOwnerChanged();

        int32_t m_BeamCount = 0;
        bool m_Additive = false;
        ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosCol>* m_Vertices = nullptr;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
    };
}
