/*
 * Draws a texture repeated over the view of the object's layer. The constructor queues Activate
 * with the level runtime. Activate reads the tile flags and puts a render node, with this
 * component as its delegate, into the layer's tree over the whole layout. It then makes the quad's
 * buffer, material and draw call, takes the owner's default animation and sets its wrap modes.
 * Render, reached through the render node, gets the quad for the layer's view from ComputeQuad,
 * writes its four vertices, sets the first frame's texture and submits the draw call.
 */
#include "Framework/Components/TiledSpriteComponent.h"

#include "Framework/Assets/Animation.h"
#include "Framework/Components/QuadDraw.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZRenderer/TextureWrap.h"

#include <cmath>

namespace App
{
    namespace
    {
        // The fraction of a, in [0, 1] (fmod(a, 1) + 1 below zero, so a
        // whole negative number gives 1).
        float Fraction(float a)
        {
            // Example: a = 2.5 gives 0.5; a = -0.25 gives fmod -0.25, plus 1, so 0.75.
            const float f = std::fmod(a, 1.0f);
            return a >= 0.0f ? f : f + 1.0f;
        }
    }

    TiledSpriteComponent::TiledSpriteComponent(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // Only a LevelRuntime queues the activation, at the "activatePriority" property (0 by
        // default). Under any other runtime Activate never runs, no draw call is made, and Render
        // returns at once.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    TiledSpriteComponent::~TiledSpriteComponent()
    {
        m_DrawCall.reset();
        m_Material.reset();
        m_VertexBuffer.reset();
        m_RenderNode.reset();
    }

    void TiledSpriteComponent::Activate()
    {
        // Stored as 0 or 1; TilesX and TilesY compare against 0.
        m_TileX = GetBoolProperty("tileX", true) ? 1 : 0;
        m_TileY = GetBoolProperty("tileY", true) ? 1 : 0;
        InstanceEntity* owner = GetOwner();
        LevelLayerEntity* layer = owner->GetLayer();
        if (layer)
        {
            // Found whenever a view overlaps the layout.
            const LevelLayoutEntity* layout = layer->GetLayout();
            // The node covers the layout from (0,0) to its size, or a zero box when the layer has
            // no layout.
            const b2Vec2 size = layout ? layout->GetSize() : b2Vec2(0.0f, 0.0f);
            b2AABB bounds;
            bounds.lowerBound.Set(0.0f, 0.0f);
            bounds.upperBound = size;
            // The old node, if there is one, leaves the tree before the new one is made.
            m_RenderNode.reset();
            m_RenderNode = std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), bounds, owner->GetZ());
            m_RenderNode->SetDelegate(this);
        }
        // This runs before the animation check, so an object without an animation still gets its
        // draw resources; its Render then stops in ComputeQuad.
        QuadDraw{m_VertexBuffer, m_Material, m_DrawCall}.Create(GetRendererFactory(), GetRenderer());
        m_Animation = owner->GetDefaultAnimation();
        if (!m_Animation)
            return;
        // A tiled axis repeats the texture, an untiled one clamps it.
        m_Animation->SetWrapS(m_TileX ? ZRenderer::TextureWrap::Repeat : ZRenderer::TextureWrap::Clamp);
        m_Animation->SetWrapT(m_TileY ? ZRenderer::TextureWrap::Repeat : ZRenderer::TextureWrap::Clamp);
    }

    // Worked example on x: object at 100, width 50, view from 0 to 200. Then s0 = Fraction((0 -
    // 100 - 25) / 50) = Fraction(-2.5) = 0.5 and extentS = 200 / 50 = 4, so s runs from 0.5 to 4.5
    // across the view. Tile edges fall at 75, 25 and -25, and the view's left edge lies half a
    // tile past -25.
    bool TiledSpriteComponent::ComputeQuad(const b2AABB& view, b2Vec2 positions[4], b2Vec2 texCoords[4]) const
    {
        if (!m_Animation)
            return false;
        const InstanceEntity* owner = GetOwner();
        const b2Vec2 position = owner->GetPosition();
        // Full width and height at the object's scale.
        const b2Vec2 size = 2.0f * owner->GetScaledHalfSize();
        // A tile of no width or height would repeat without end.
        if (!(size.x != 0.0f) || !(size.y != 0.0f))
            return false;

        float x0, x1, y0, y1, s0 = 0.0f, t0 = 0.0f, extentS = 1.0f, extentT = 1.0f;
        // A tiled axis spans the view, with s0 or t0 aligning the tiles to the object's left or
        // bottom edge. An untiled axis spans only the object's box, with texture 0 to 1.
        if (m_TileX)
        {
            x0 = view.lowerBound.x;
            x1 = view.upperBound.x;
            s0 = Fraction((x0 - position.x - size.x * 0.5f) / size.x);
            extentS = (x1 - x0) / size.x;
        }
        else
        {
            x0 = position.x - size.x * 0.5f;
            x1 = position.x + size.x * 0.5f;
        }
        if (m_TileY)
        {
            y0 = view.lowerBound.y;
            y1 = view.upperBound.y;
            t0 = Fraction((y0 - position.y - size.y * 0.5f) / size.y);
            extentT = (y1 - y0) / size.y;
        }
        else
        {
            y0 = position.y - size.y * 0.5f;
            y1 = position.y + size.y * 0.5f;
        }
        // Corner order (x0,y0) (x1,y0) (x0,y1) (x1,y1), as ComputeQuad's declaration gives it.
        positions[0].Set(x0, y0);
        positions[1].Set(x1, y0);
        positions[2].Set(x0, y1);
        positions[3].Set(x1, y1);
        texCoords[0].Set(s0, t0);
        texCoords[1].Set(s0 + extentS, t0);
        texCoords[2].Set(s0, t0 + extentT);
        texCoords[3].Set(s0 + extentS, t0 + extentT);
        return true;
    }

    void TiledSpriteComponent::Render(ZRenderer::IRenderer& renderer)
    {
        InstanceEntity* owner = GetOwner();
        // There is no draw call before Activate has run, or when the runtime was not a level.
        if (!m_DrawCall || !owner->IsEffectivelyVisible() || !owner->GetLayer())
            return;
        b2Vec2 positions[4];
        b2Vec2 texCoords[4];
        if (!ComputeQuad(owner->GetLayer()->GetViewRect(), positions, texCoords))
            return;
        const ZRenderer::BufferWriteView vertices =
            static_cast<ZRenderer::IBuffer&>(*m_VertexBuffer).LockWrite(ZRenderer::BufferAccess::Write);
        // The vertices are written only when the lock gives at least four; Unlock runs in every
        // case.
        if (vertices.IsValid() && vertices.GetCount() >= 4)
            for (uint32_t k = 0; k < 4; ++k)
            {
                auto* vertex = static_cast<ZRenderer::VertexPosUvs*>(vertices.At(k));
                vertex->position = positions[k];
                vertex->uv = texCoords[k];
            }
        m_VertexBuffer->Unlock();
        // The material's colour is left alone: tint and alpha do not apply.
        m_Material->SetTexture(m_Animation->GetTextureAt(0.0f));
        // The texture at time 0, the animation's first frame.
        renderer.Submit(m_DrawCall.get());
    }
}
