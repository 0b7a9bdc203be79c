#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "ZRenderer/IRenderNodeDelegate.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class IDrawCall;
    class IStandardMaterial;
    class RenderNode;
    struct VertexPosUvs;
    template <class T>
    class FlatVertexBuffer;
}

namespace App
{
    class Animation;
    class InstanceEntity;

    // A behaviour ("TiledSpriteComponent", on objects) that fills the view
    // of its object's layer with the texture of the first frame of the
    // object's default animation, repeated at the object's size and aligned
    // to its position, along x ("tileX") and/or y ("tileY"). It suits
    // backgrounds and ground strips that must reach the view's edges. The
    // object's tint, alpha and angle do not apply. Wrap modes are set on the
    // shared textures, so every user of them sees them.
    class TiledSpriteComponent : public BehaviourComponent<InstanceEntity>, public ZRenderer::IRenderNodeDelegate
    {
    public:
        TiledSpriteComponent(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);
        ~TiledSpriteComponent() override;

        bool TilesX() const { return m_TileX != 0; }
        bool TilesY() const { return m_TileY != 0; }
        Animation* GetAnimation() const { return m_Animation; }

        // The quad over the view: corners (x0,y0) (x1,y0) (x0,y1) (x1,y1)
        // and their texture coordinates. False when there is nothing to
        // draw (no animation, or an object of no width or height).
        bool ComputeQuad(const b2AABB& view, b2Vec2 positions[4], b2Vec2 texCoords[4]) const;

        void Render(ZRenderer::IRenderer& renderer) override;

    private:
        void Activate();

        uint8_t m_TileX = 1;
        uint8_t m_TileY = 1;
        Animation* m_Animation = nullptr;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>> m_VertexBuffer;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
    };
}
