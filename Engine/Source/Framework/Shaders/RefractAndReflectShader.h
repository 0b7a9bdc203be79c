#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "ZRenderer/IMaterialParameter.h"
#include "ZRenderer/IRenderNodeDelegate.h"
#include "ZRenderer/MaterialValueTypes.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class IDrawCall;
    class IStandardMaterial;
    class RenderNode;
    struct VertexPosUvs4;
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

    // Glass over an object: the sprite stops drawing itself and this draws
    // its quad, premultiplied, through "RefractAndReflect.shader" (below
    // Media/Shaders) with the capture of the layers below, bent and mirrored
    // within ranges that scale with the object's size, under two masks. The
    // node follows the object. Parameters the script does not declare are
    // skipped; without a capture nothing is drawn.
    class RefractAndReflectShader : public BehaviourComponent<InstanceEntity>, public ZRenderer::IRenderNodeDelegate
    {
    public:
        // A range of offsets: a part proportional to the object's size and a
        // part in world units, for the minimum and the maximum.
        struct Range
        {
            float minLocal = -0.1f;
            float minWorld = 0.0f;
            float maxLocal = 0.1f;
            float maxWorld = 0.0f;
        };

        RefractAndReflectShader(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);
        ~RefractAndReflectShader() override;

        void Render(ZRenderer::IRenderer& renderer) override;

        // Null when the script is missing or does not build.
        ZRenderer::IStandardMaterial* GetMaterial() const { return m_Material.get(); }
        ZRenderer::RenderNode* GetRenderNode() const { return m_RenderNode.get(); }

        // A range in texture units of a capture of that size, for an object
        // of that scaled half size.
        static void ComputeRange(const Range& range, const b2Vec2& scaledHalfSize, float width, float height,
                                 b2Vec2& minimum, b2Vec2& maximum);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void OnEntityChanged(uint32_t mask);
        AnimationInstance* GetAnimationInstanceProperty(const char* key);
        Range GetRangeProperty(const char* prefix);

        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs4>> m_VertexBuffer;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;

        using TextureParameter = ZRenderer::IMaterialParameter<ZRenderer::TextureValue>;
        using VectorParameter = ZRenderer::IMaterialParameter<b2Vec2>;
        using FloatParameter = ZRenderer::IMaterialParameter<float>;
        TextureParameter* m_ScreenTextureParameter = nullptr;
        TextureParameter* m_TextureParameter = nullptr;
        TextureParameter* m_RefractionMaskParameter = nullptr;
        TextureParameter* m_ReflectionMaskParameter = nullptr;
        TextureParameter* m_ScreenParameter = nullptr;
        VectorParameter* m_RefractionMinParameter = nullptr;
        VectorParameter* m_RefractionMaxParameter = nullptr;
        VectorParameter* m_ReflectionMinParameter = nullptr;
        VectorParameter* m_ReflectionMaxParameter = nullptr;
        ZRenderer::IMaterialParameter<ZUtil::Colour<float>>* m_ColourParameter = nullptr;
        FloatParameter* m_RefractionAlphaParameter = nullptr;
        FloatParameter* m_RefractionAddParameter = nullptr;
        FloatParameter* m_ReflectionAlphaParameter = nullptr;
        FloatParameter* m_ReflectionAddParameter = nullptr;

        AnimationInstance* m_RefractionMask = nullptr;
        AnimationInstance* m_ReflectionMask = nullptr;
        Range m_Refraction;
        Range m_Reflection;
        float m_RefractionAlpha = 1.0f;
        float m_RefractionAdd = 0.0f;
        float m_ReflectionAlpha = 0.0f;
        float m_ReflectionAdd = 0.1f;
    };
}
