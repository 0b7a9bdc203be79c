/*
 * Draws an object as one textured quad from its current animation frame. Activate runs later
 * through the runtime's deferred calls at ActivateOrder. It subscribes to updates and to the
 * owner's changes, creates the owned animation instance, places a render node on the owner's layer
 * and builds the quad's buffer, material and draw call. Each update advances the current
 * animation, and owner changes either mark the cached transform dirty or move the render node.
 * Render recomputes the transform only when it is dirty, fills the four vertices from the frame
 * and submits the draw call. Colour setters write the owner's tint, while blend setters change the
 * material and re-prepare the draw call.
 */
#include "Framework/Components/SpriteComponent.h"

#include "Framework/Assets/Animation.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Components/PixelSnap.h"
#include "Framework/Components/QuadDraw.h"
#include "Framework/Entities/InstanceChange.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZUtil/TimeStep.h"

namespace App
{
    namespace
    {
        // Corner order matches the us and vs arrays in ComputeQuad: (u0, v0), (u1, v0), (u0, v1),
        // (u1, v1).
        const b2Vec2 WholeTextureCoords[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        const float WholeBox[4] = {0, 0, 1, 1};
        // Every bit of TransformBits is also set in BoundsBits, so any change that dirties the
        // transform also moves the render node.
        constexpr uint32_t TransformBits = 0x3c;
        constexpr uint32_t BoundsBits = 0x7c;
    }

    SpriteComponent::SpriteComponent(LevelRuntime* runtime, InstanceEntity* owner)
        : Component<InstanceEntity>(runtime, owner), MemObject(runtime), StateSaveable(runtime, SaveOrder),
          m_Runtime(runtime)
    {
        // Until Activate runs there are no listeners, no animation instance and no draw objects.
        runtime->AddDeferredCall([this] { Activate(); }, ActivateOrder);
    }

    SpriteComponent::~SpriteComponent()
    {
        // The draw call refers to the material and the buffer.
        m_DrawCall.reset();
        m_Material.reset();
        m_VertexBuffer.reset();
        m_RenderNode.reset();
    }

    void SpriteComponent::Activate()
    {
        InstanceEntity* owner = GetOwner();
        // The update mask comes from the owner's updateMask property, which defaults to 1.
        m_Runtime->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false,
                                     owner->GetProperties()->GetUInt32("updateMask", 1));
        // Listens to every change bit and leaves the sorting to OnEntityChanged.
        owner->AddChangeListener([this](const uint32_t& mask) { OnEntityChanged(mask); }, 0, 0xFFFFFFFFu);

        m_Own = m_Runtime->CreateAnimationInstance(owner, owner->GetDefaultAnimation());
        // m_Current starts as the owned instance; a restore may later point it at another.
        m_Current = m_Own;

        // Pixel-perfect layers snap to the main camera's pixels.
        if (const CameraComponent* camera = m_Runtime->GetMainCamera())
            SetPixelScale(camera->GetPixelScale());

        if (LevelLayerEntity* layer = owner->GetLayer())
        {
            // The old node is destroyed before the new one is built in the layer's tree.
            m_RenderNode.reset();
            m_RenderNode = std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), owner->GetBounds(),
                                                                   owner->GetZ());
            m_RenderNode->SetDelegate(this);
        }

        // Without a renderer the three stay null, and Render then returns early on the missing
        // draw call.
        QuadDraw{m_VertexBuffer, m_Material, m_DrawCall}.Create(GetRendererFactory(), GetRenderer());
        SetSaveMask(owner->GetSaveMask());
    }

    void SpriteComponent::SetPixelScale(float pixelScale)
    {
        // Zero, negative and NaN scales are ignored, and the previous scale stays.
        if (!(pixelScale > 0.0f))
            return;
        m_PixelScale = pixelScale;
        m_InversePixelScale = 1.0f / pixelScale;
        // Snapping in ComputeTransform depends on this scale.
        m_TransformDirty = 1;
    }

    void SpriteComponent::Update(const ZUtil::TimeStep& step)
    {
        // A paused owner's animation does not advance.
        if (GetOwner()->IsEffectivelyPaused(true))
            return;
        if (m_Current)
            m_Current->Update(step);
    }

    void SpriteComponent::OnEntityChanged(uint32_t mask)
    {
        if (mask & TransformBits)
            m_TransformDirty = 1;
        if (mask & BoundsBits)
            MoveRenderNode();
    }

    void SpriteComponent::MoveRenderNode()
    {
        if (!m_RenderNode)
            return;
        // The node follows the owner's bounds, and the owner's z becomes its order.
        m_RenderNode->SetBounds(GetOwner()->GetBounds());
        m_RenderNode->SetOrder(GetOwner()->GetZ());
    }

    void SpriteComponent::ComputeTransform()
    {
        m_TransformDirty = 0;
        const InstanceEntity* owner = GetOwner();
        const b2Vec2 position = owner->GetPosition();
        const b2Vec2 half = owner->GetHalfSize();
        const b2Vec2 scale = owner->GetScale();
        const b2Vec2 sinCos = owner->GetAngleSinCos();
        const float s = sinCos.x, c = sinCos.y;
        m_Centre = position;
        if (owner->GetLayer() && owner->GetLayer()->IsPixelPerfect())
            m_Centre.Set(SnapToPixel(position.x, m_PixelScale), SnapToPixel(position.y, m_PixelScale));
        // The half axes are the rotated, scaled half size: angle 0, half (8, 4) and scale (2, 1)
        // give (16, 0) and (0, 4).
        m_HalfAxisX.Set(c * half.x * scale.x, s * half.x * scale.x);
        m_HalfAxisY.Set(-s * half.y * scale.y, c * half.y * scale.y);
    }

    void SpriteComponent::ComputeQuad(const AnimationFrame& frame, b2Vec2 positions[4], b2Vec2 texCoords[4])
    {
        if (m_TransformDirty)
            ComputeTransform();
        const float* rect = WholeBox;
        bool whole = true;
        // A frame's sub-rectangle is used only when there is no texture override and the frame has
        // exactly four texture coordinates; otherwise the whole box and whole texture are used.
        if (!m_TextureOverride && frame.rectangle && frame.texCoords.GetCount() == 4)
        {
            rect = frame.rectangle;
            whole = false;
        }
        const float us[4] = {rect[0], rect[2], rect[0], rect[2]};
        const float vs[4] = {rect[1], rect[1], rect[3], rect[3]};
        for (int k = 0; k < 4; ++k)
        {
            // u and v from 0 to 1 become -1 to 1 along the half axes: rect (0.25, 0, 0.75, 1) with
            // half axis X (16, 0) spans x from centre - 8 to centre + 8.
            positions[k] = m_Centre + (2.0f * us[k] - 1.0f) * m_HalfAxisX + (2.0f * vs[k] - 1.0f) * m_HalfAxisY;
            texCoords[k] = whole ? WholeTextureCoords[k] : *frame.texCoords.At(static_cast<uint32_t>(k));
        }
    }

    void SpriteComponent::FillVertices(ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>& buffer,
                                       const AnimationFrame& frame)
    {
        b2Vec2 positions[4];
        b2Vec2 texCoords[4];
        ComputeQuad(frame, positions, texCoords);
        // Vertices are written only if the locked view is valid and has room for four, and Unlock
        // runs either way.
        const ZRenderer::BufferWriteView vertices =
            static_cast<ZRenderer::IBuffer&>(buffer).LockWrite(ZRenderer::BufferAccess::Write);
        if (vertices.IsValid() && vertices.GetCount() >= 4)
            for (uint32_t k = 0; k < 4; ++k)
            {
                auto* vertex = static_cast<ZRenderer::VertexPosUvs*>(vertices.At(k));
                vertex->position = positions[k];
                vertex->uv = texCoords[k];
            }
        buffer.Unlock();
    }

    void SpriteComponent::Render(ZRenderer::IRenderer& renderer)
    {
        InstanceEntity* owner = GetOwner();
        // Nothing is drawn when drawing is suppressed, there is no animation or draw call, or the
        // owner is not visible.
        if (m_DrawingSuppressed || !m_Current || !m_DrawCall || !owner->IsEffectivelyVisible())
            return;
        const ZUtil::Colour<float> colour = owner->GetEffectiveColour();
        // A fully transparent or NaN alpha skips the draw.
        if (!(colour.a > 0.0f))
            return;
        const AnimationFrame frame = m_Current->GetCurrentFrame();
        FillVertices(*m_VertexBuffer, frame);
        m_Material->SetColour(colour);
        // The override texture replaces the frame's and pairs with the whole-texture coordinates
        // that ComputeQuad uses with it.
        m_Material->SetTexture(m_TextureOverride ? m_TextureOverride : frame.texture);
        renderer.Submit(m_DrawCall.get());
    }

    void SpriteComponent::SetColour(float r, float g, float b, float a)
    {
        // Replaces the owner's whole tint, alpha included.
        GetOwner()->SetTint(ZUtil::Colour<float>(r, g, b, a));
    }

    void SpriteComponent::SetColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    {
        GetOwner()->SetTint(ZUtil::Colour<float>(ZUtil::Colour<unsigned char>(r, g, b, a)));
    }

    void SpriteComponent::SetColour(const ZUtil::Colour<unsigned char>& colour)
    {
        GetOwner()->SetTint(ZUtil::Colour<float>(colour));
    }

    // The setters that change part of the colour keep the rest of the
    // owner's own tint: the effective tint has the layer's folded in, and
    // storing it as the own one would darken (or fade) the object again on
    // every call under a tinted layer.
    void SpriteComponent::SetAlpha(float alpha)
    {
        const ZUtil::Colour<float> tint = GetOwner()->GetTint();
        GetOwner()->SetTint(ZUtil::Colour<float>(tint.r, tint.g, tint.b, alpha));
    }

    void SpriteComponent::SetAlpha(unsigned char alpha) { SetAlpha(ZUtil::ChannelToFloat(alpha)); }

    void SpriteComponent::SetRgb(unsigned char r, unsigned char g, unsigned char b)
    {
        const ZUtil::Colour<float> tint = GetOwner()->GetTint();
        // Byte channels become floats, and the owner's alpha stays.
        GetOwner()->SetTint(ZUtil::Colour<float>(ZUtil::ChannelToFloat(r), ZUtil::ChannelToFloat(g),
                                                 ZUtil::ChannelToFloat(b), tint.a));
    }

    void SpriteComponent::SetRgb(float r, float g, float b)
    {
        const ZUtil::Colour<float> tint = GetOwner()->GetTint();
        // Goes through a byte colour, so the float channels end up converted to byte channels,
        // alpha included.
        SetColour(ZUtil::Colour<unsigned char>(ZUtil::Colour<float>(r, g, b, tint.a)));
    }

    ZUtil::Colour<unsigned char> SpriteComponent::GetColour() const
    {
        // Reports the effective tint with the layer's tint folded in, so under a tinted layer it
        // differs from what the setters stored.
        return ZUtil::Colour<unsigned char>(GetOwner()->GetEffectiveTint());
    }

    float SpriteComponent::GetAlpha() const { return GetOwner()->GetEffectiveTint().a; }

    void SpriteComponent::PrepareDrawCall()
    {
        // Every blend setter calls this, even when there is no material.
        if (m_DrawCall)
            m_DrawCall->Prepare();
    }

    void SpriteComponent::SetBlendMode(int32_t mode)
    {
        if (m_Material)
            m_Material->SetBlendMode(mode);
        PrepareDrawCall();
    }

    void SpriteComponent::SetBlendFactors(ZRenderer::MaterialBlendFactor::Enum source,
                                          ZRenderer::MaterialBlendFactor::Enum destination)
    {
        if (m_Material)
            m_Material->SetBlendFactors(source, destination);
        PrepareDrawCall();
    }

    void SpriteComponent::SetBlendSourceFactor(ZRenderer::MaterialBlendFactor::Enum factor)
    {
        if (m_Material)
            m_Material->SetBlendSourceFactor(factor);
        PrepareDrawCall();
    }

    void SpriteComponent::SetBlendDestinationFactor(ZRenderer::MaterialBlendFactor::Enum factor)
    {
        if (m_Material)
            m_Material->SetBlendDestinationFactor(factor);
        PrepareDrawCall();
    }

    void SpriteComponent::EnableBlending() { SetBlendingEnabled(true); }

    void SpriteComponent::DisableBlending() { SetBlendingEnabled(false); }

    void SpriteComponent::SetBlendingEnabled(bool enabled)
    {
        if (m_Material)
            m_Material->SetBlendingEnabled(enabled);
        PrepareDrawCall();
    }

    bool SpriteComponent::IsBlendingEnabled() const { return m_Material && m_Material->IsBlendingEnabled(); }

    ZRenderer::MaterialBlendFactor::Enum SpriteComponent::GetBlendSourceFactor() const
    {
        // Without a material, a value-initialized factor is returned.
        return m_Material ? m_Material->GetBlendSourceFactor() : ZRenderer::MaterialBlendFactor::Enum{};
    }

    ZRenderer::MaterialBlendFactor::Enum SpriteComponent::GetBlendDestinationFactor() const
    {
        return m_Material ? m_Material->GetBlendDestinationFactor() : ZRenderer::MaterialBlendFactor::Enum{};
    }

    void SpriteComponent::SaveState(SaveStateWriter& writer, uint32_t /*mask*/)
    {
        // Saves only a reference to the current animation instance; that instance saves its own
        // state.
        writer.WriteRecord(m_Runtime->GetObjectReference(m_Current));
    }

    void SpriteComponent::RestoreState(SaveStateReader& reader, uint32_t /*mask*/)
    {
        uint32_t reference = 0;
        reader.ReadRecord(reference);
        // The resolved instance replaces m_Current, and the owned instance is left as it was.
        m_Current = m_Runtime->ResolveObjectReference<AnimationInstance>(reference, "animation instance");
        // The transform and render node are refreshed from the owner's current position, bounds
        // and z.
        m_TransformDirty = 1;
        MoveRenderNode();
    }
}
