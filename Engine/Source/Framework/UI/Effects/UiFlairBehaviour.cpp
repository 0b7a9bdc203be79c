/*
 * Draws a turning star of coloured beams on a UI object. Activation reads the beam count and
 * colours and shares one vertex buffer per distinct look through a program-wide cache. It builds a
 * material and draw call over that buffer and registers a render node on the owner's layer. Update
 * turns the owner, the change listener keeps the node current, and Render draws the unit star
 * scaled to the owner and rotated by its angle.
 */
#include "Framework/UI/Effects/UiFlairBehaviour.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZLog/Log.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/Colour.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/TimeStep.h"

#include <cmath>
#include <map>
#include <tuple>

namespace App
{
    namespace
    {
        constexpr float TwoPi = 6.2831855f;
        constexpr uint32_t PositionChanged = 4;
        // Blend modes of the standard material: SrcAlpha/OneMinusSrcAlpha
        // and SrcAlpha/One.
        constexpr int32_t AlphaBlend = 1;
        constexpr int32_t AdditiveBlend = 4;

        using Rgba = ZUtil::Colour<unsigned char>;
        using StarKey = std::tuple<int32_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t>;
        using StarBuffer = ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosCol>;

        // One star per distinct look for the whole program, never freed:
        // flairs of later levels reuse them. The buffers live in client
        // memory, so they do not belong to any one GL context.
        std::map<StarKey, std::unique_ptr<StarBuffer>>& StarCache()
        {
            // A function-local static, built on first use and keyed by beam count and all eight
            // colour channels.
            static std::map<StarKey, std::unique_ptr<StarBuffer>> cache;
            return cache;
        }

        void WriteStar(StarBuffer& buffer, int32_t n, const Rgba& start, const Rgba& end)
        {
            auto* vertices = static_cast<ZRenderer::VertexPosCol*>(
                buffer.LockWrite(ZRenderer::BufferAccess::ReadWrite).GetData());
            if (vertices)
            {
                // Each beam covers 60 per cent of its sector, centred on it;
                // beam 0 along +x, the others counter-clockwise.
                const float step = TwoPi / static_cast<float>(n);
                // Each beam is one triangle: the centre in the start colour and two unit-circle
                // points in the end colour. With 4 beams the step is 90 degrees and beam 0 spans
                // -27 to +27 degrees.
                const float half = 0.3f * step;
                for (int32_t i = 0; i < n; ++i)
                {
                    const float angle = static_cast<float>(i) * step;
                    ZRenderer::VertexPosCol* beam = vertices + 3 * i;
                    beam[0].position = b2Vec2(0.0f, 0.0f);
                    beam[0].colour = start;
                    beam[1].position = b2Vec2(std::cos(angle - half), std::sin(angle - half));
                    beam[1].colour = end;
                    beam[2].position = b2Vec2(std::cos(angle + half), std::sin(angle + half));
                    beam[2].colour = end;
                }
            }
            buffer.Unlock();
        }
    }

    UiFlairBehaviour::UiFlairBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    UiFlairBehaviour::~UiFlairBehaviour()
    {
        // The draw call was made with a raw pointer to the material, so it is released first.
        m_DrawCall.reset();
        m_Material.reset();
        m_RenderNode.reset();
    }

    void UiFlairBehaviour::Activate()
    {
        InstanceEntity* owner = GetOwner();
        owner->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false,
                                               0xFF);
        // Keeps the render node's bounds and depth in step with the owner through OnOwnerChanged.
        owner->AddChangeListener([this](const uint32_t&) { OnOwnerChanged(); }, 0, PositionChanged);
        if (LevelLayerEntity* layer = owner->GetLayer())
        {
            // Any existing node is dropped before the new one is built, so the two never sit in
            // the tree at once.
            m_RenderNode.reset();
            m_RenderNode = std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), owner->GetBounds(),
                                                                   owner->GetZ());
            m_RenderNode->SetDelegate(this);
        }

        m_BeamCount = GetIntProperty("beamCount", 0);
        m_Additive = GetBoolProperty("additive", false);
        const Rgba white(255, 255, 255, 255);
        const Rgba start = GetProperties()->GetColour<unsigned char>("startColour", white);
        const Rgba end = GetProperties()->GetColour<unsigned char>("endColour", white);
        // A negative count, or one whose vertices would not fit a buffer,
        // is a data mistake: the flair still turns, with no beams.
        if (m_BeamCount < 0 || m_BeamCount > MaxBeamCount)
        {
            ZLog::Log::GetInstance()->Write(2, "UiFlairBehaviour",
                                            "beamCount " + std::to_string(m_BeamCount) +
                                                " is out of range (0 to 10000); the flair has no beams");
            m_BeamCount = 0;
        }

        ZRenderer::IRendererFactory* factory = GetRendererFactory();
        ZRenderer::IRenderer* renderer = GetRenderer();
        if (m_BeamCount > 0 && factory)
        {
            const StarKey key(m_BeamCount, start.r, start.g, start.b, start.a, end.r, end.g, end.b, end.a);
            // Flairs with the same count and colours share one buffer of 3 vertices per beam, so 8
            // beams use 24. A failed creation leaves the entry empty, and the next flair with that
            // look tries again.
            std::unique_ptr<StarBuffer>& cached = StarCache()[key];
            if (!cached)
            {
                cached = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosCol>(
                    ZRenderer::BufferFlags::ClientMemory, static_cast<uint32_t>(3 * m_BeamCount), 1);
                if (cached)
                    WriteStar(*cached, m_BeamCount, start, end);
            }
            m_Vertices = cached.get();
        }
        // Without vertices, factory or renderer, no draw call exists and Render draws nothing.
        if (factory && renderer && m_Vertices)
        {
            std::unique_ptr<ZRenderer::IMaterial> material = factory->CreateMaterial(false);
            if (auto* standard = dynamic_cast<ZRenderer::IStandardMaterial*>(material.get()))
            {
                // Ownership moves to m_Material only for a standard material; any other kind is
                // freed at the end of the block, and no draw call is made.
                material.release();
                m_Material.reset(standard);
                m_Material->SetBlendMode(m_Additive ? AdditiveBlend : AlphaBlend);
                m_DrawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Triangles,
                                                      ZRenderer::BufferRange(m_Vertices), ZRenderer::BufferRange(),
                                                      m_Material.get());
            }
        }
    }

    void UiFlairBehaviour::Update(const ZUtil::TimeStep& step)
    {
        InstanceEntity* owner = GetOwner();
        if (owner->IsEffectivelyPaused(true))
            return;
        // fmod keeps the angle within one turn of zero instead of letting it grow without bound.
        owner->SetAngle(std::fmod(owner->GetAngle() + TurnSpeed * step.GetDelta(), TwoPi));
    }

    void UiFlairBehaviour::OnOwnerChanged()
    {
        // No node exists when the owner had no layer at activation.
        if (!m_RenderNode)
            return;
        const InstanceEntity* owner = GetOwner();
        m_RenderNode->SetBounds(owner->GetBounds());
        m_RenderNode->SetOrder(owner->GetZ());
    }

    void UiFlairBehaviour::Render(ZRenderer::IRenderer& renderer)
    {
        const InstanceEntity* owner = GetOwner();
        if (!owner->IsVisible() || !m_Vertices || !m_DrawCall)
            return;
        ZUtil::IMatrixStack& model = renderer.GetModelStack();
        // Push and Pop leave the model stack as they found it. The unit-radius star is scaled to
        // the owner's half extents so its tips reach the owner's edges, and the angle is converted
        // from radians to degrees.
        model.Push();
        model.Translate(owner->GetX(), owner->GetY(), 0.0f);
        model.Scale(owner->GetScaledHalfWidth(), owner->GetScaledHalfHeight(), 0.0f);
        model.Rotate(owner->GetAngle() * 57.29578f, 0.0f, 0.0f, 1.0f);
        renderer.Submit(m_DrawCall.get());
        model.Pop();
    }
}
