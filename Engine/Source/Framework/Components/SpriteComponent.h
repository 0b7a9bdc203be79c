#pragma once
#include "Framework/Assets/AnimationFrame.h"
#include "Framework/Runtime/Component.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"
#include "ZRenderer/IRenderNodeDelegate.h"
#include "ZRenderer/MaterialBlendFactor.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class IDrawCall;
    class IStandardMaterial;
    class ITexture2D;
    class RenderNode;
    struct VertexPosUvs;
    template <class T>
    class FlatVertexBuffer;
}

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class AnimationInstance;
    class InstanceEntity;
    class LevelRuntime;

    // Draws an object as one textured quad: the current frame of an
    // animation instance on the object's box (position, angle, half size,
    // scale), tinted with its effective colour, through its layer's
    // render-node tree. Advances that instance every update unless the
    // object is paused or dead. Its quads batch: the material is the
    // batchable one.
    class SpriteComponent : public Component<InstanceEntity>,
                            public MemObject,
                            public ZRenderer::IRenderNodeDelegate,
                            public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = -3000;
        static constexpr int32_t ActivateOrder = -4000;
        static constexpr int32_t UpdateOrder = -2000;

        SpriteComponent(LevelRuntime* runtime, InstanceEntity* owner);
        ~SpriteComponent() override;

        AnimationInstance* GetAnimationInstance() const { return m_Current; }
        AnimationInstance* GetOwnAnimationInstance() const { return m_Own; }
        // Draws and advances that instance from now on, without restarting it.
        void SetAnimationInstance(AnimationInstance* instance) { m_Current = instance; }
        // Null goes back to the frames' own textures.
        void SetTexture(ZRenderer::ITexture2D* texture) { m_TextureOverride = texture; }
        ZRenderer::ITexture2D* GetTexture() const { return m_TextureOverride; }
        void SuppressDrawing() { m_DrawingSuppressed = 1; }

        // The four corners and texture coordinates of a frame's quad, in the
        // order (x0,y0) (x1,y0) (x0,y1) (x1,y1) of the frame's rectangle.
        void ComputeQuad(const AnimationFrame& frame, b2Vec2 positions[4], b2Vec2 texCoords[4]);
        // Writes the quad into a buffer of (at least) 4 vertices.
        void FillVertices(ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>& buffer, const AnimationFrame& frame);

        // Screen pixels per world unit that pixel-perfect layers snap to.
        float GetPixelScale() const { return m_PixelScale; }
        // Ignored unless positive.
        void SetPixelScale(float pixelScale);

        // The colour setters write the object's own tint (those that set a
        // part of it keep the rest of the own tint); the getters read its
        // effective tint.
        void SetColour(float r, float g, float b, float a);
        void SetColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
        void SetColour(const ZUtil::Colour<unsigned char>& colour);
        void SetAlpha(float alpha);
        void SetAlpha(unsigned char alpha);
        void SetRgb(unsigned char r, unsigned char g, unsigned char b);
        void SetRgb(float r, float g, float b);
        ZUtil::Colour<unsigned char> GetColour() const;
        float GetAlpha() const;

        // The material's blending, forwarded (no effect before activation or
        // without a renderer).
        void SetBlendMode(int32_t mode);
        void SetBlendFactors(ZRenderer::MaterialBlendFactor::Enum source,
                             ZRenderer::MaterialBlendFactor::Enum destination);
        void SetBlendSourceFactor(ZRenderer::MaterialBlendFactor::Enum factor);
        void SetBlendDestinationFactor(ZRenderer::MaterialBlendFactor::Enum factor);
        void EnableBlending();
        void DisableBlending();
        void SetBlendingEnabled(bool enabled);
        bool IsBlendingEnabled() const;
        ZRenderer::MaterialBlendFactor::Enum GetBlendSourceFactor() const;
        ZRenderer::MaterialBlendFactor::Enum GetBlendDestinationFactor() const;

        void Render(ZRenderer::IRenderer& renderer) override;

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void OnEntityChanged(uint32_t mask);
        void MoveRenderNode();
        void ComputeTransform();
        void PrepareDrawCall();

        LevelRuntime* m_Runtime;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>> m_VertexBuffer;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
        AnimationInstance* m_Own = nullptr;
        AnimationInstance* m_Current = nullptr;
        ZRenderer::ITexture2D* m_TextureOverride = nullptr;
        float m_PixelScale = 1.0f;
        float m_InversePixelScale = 1.0f;
        uint8_t m_TransformDirty = 1;
        uint8_t m_DrawingSuppressed = 0;
        b2Vec2 m_Centre = b2Vec2(0.0f, 0.0f);
        b2Vec2 m_HalfAxisX = b2Vec2(0.0f, 0.0f);
        b2Vec2 m_HalfAxisY = b2Vec2(0.0f, 0.0f);
    };
}
