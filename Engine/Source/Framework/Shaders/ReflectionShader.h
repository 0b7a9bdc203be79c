#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "ZRenderer/IMaterialParameter.h"
#include "ZRenderer/IRenderNodeDelegate.h"
#include "ZRenderer/MaterialValueTypes.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <memory>
#include <string>

namespace ZRenderer
{
    class IDrawCall;
    class IMaterialScript;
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

    // Turns an object's sprite into a mirror: the sprite stops drawing
    // itself and this draws the sprite's quad through the script
    // "ScreenTextureColourKeyAlpha.shader" (below Media/Shaders), which
    // samples the capture of the layers below at each corner's point
    // reflected about a line through the object, keyed by a colour and
    // masked by an alpha frame. The node keeps the bounds and order the
    // object had at activation. Parameters the script does not declare are
    // skipped; without a capture nothing is drawn.
    class ReflectionShader : public BehaviourComponent<InstanceEntity>, public ZRenderer::IRenderNodeDelegate
    {
    public:
        ReflectionShader(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);
        ~ReflectionShader() override;

        void Render(ZRenderer::IRenderer& renderer) override;

        // Null when the script is missing or does not build.
        ZRenderer::IStandardMaterial* GetMaterial() const { return m_Material.get(); }
        ZRenderer::RenderNode* GetRenderNode() const { return m_RenderNode.get(); }
        const ZUtil::Colour<float>& GetColourKey() const { return m_ColourKey; }
        AnimationInstance* GetColourKeyInstance() const { return m_ColourKeyInstance; }
        AnimationInstance* GetAlphaInstance() const { return m_AlphaInstance; }
        // The viewport point (0 to 1) whose screen a world point of the
        // object's quad shows.
        b2Vec2 ReflectedViewportPoint(const b2Vec2& point) const;

    protected:
        virtual void Activate();
        virtual void Update(const ZUtil::TimeStep& step);
        virtual std::string GetScriptName() const { return "ScreenTextureColourKeyAlpha.shader"; }
        virtual void FillVertices(ZRenderer::VertexPosUvs4* vertices);
        // Sets the parameters and draws the quad; false when nothing was drawn.
        bool DrawQuad(ZRenderer::IRenderer& renderer);

        // The animation an id-valued key names, as an instance of the owner;
        // null when it names none.
        AnimationInstance* GetAnimationInstanceProperty(const std::string& key);
        b2Vec2 GetVector2Property(const std::string& key, const b2Vec2& defaultValue) const;
        // The mask's current frame, or the sprite's without a mask; sets the
        // mask texture parameter (none without a mask).
        void WriteMaskCoords(AnimationInstance* mask, ZRenderer::IMaterialParameter<ZRenderer::TextureValue>* texture,
                             ZRenderer::VertexPosUvs4* vertices, int set);
        bool IsActive() const { return m_DrawCall != nullptr; }
        static bool ShaderEffectsAvailable(ZEngine::Application* application,
                                           ZRenderer::IRendererFactory* factory);

    private:
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs4>> m_VertexBuffer;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        ZRenderer::IMaterialParameter<ZRenderer::TextureValue>* m_ScreenParameter = nullptr;
        ZRenderer::IMaterialParameter<ZUtil::Colour<float>>* m_ColourKeyParameter = nullptr;
        ZRenderer::IMaterialParameter<float>* m_AlphaParameter = nullptr;
        ZRenderer::IMaterialParameter<ZRenderer::TextureValue>* m_ColourKeyTextureParameter = nullptr;
        ZRenderer::IMaterialParameter<ZRenderer::TextureValue>* m_AlphaTextureParameter = nullptr;

        AnimationInstance* m_ColourKeyInstance = nullptr;
        AnimationInstance* m_AlphaInstance = nullptr;
        ZUtil::Colour<float> m_ColourKey = ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f);
        float m_Alpha = 1.0f;
        b2Vec2 m_Anchor = b2Vec2(0.5f, 0.5f);
        b2Vec2 m_Offset = b2Vec2(0.0f, 0.0f);
        b2Vec2 m_Normal = b2Vec2(0.0f, 1.0f);
        b2Vec2 m_Tangent = b2Vec2(-1.0f, 0.0f);
        b2Vec2 m_Scale = b2Vec2(1.0f, 1.0f);
        b2Vec2 m_Shear = b2Vec2(0.0f, 0.0f);

    protected:
        ZRenderer::IStandardMaterial* Material() const { return m_Material.get(); }
    };
}
