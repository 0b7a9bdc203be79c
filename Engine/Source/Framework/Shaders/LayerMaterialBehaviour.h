#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "ZRenderer/IMaterialParameter.h"
#include "ZRenderer/IRenderNodeDelegate.h"

#include <memory>

namespace ZRenderer
{
    class IDrawCall;
    class IMaterialScript;
    class IStandardMaterial;
    class RenderNode;
}

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class LevelLayerEntity;

    // Draws one full-screen quad through the material script "scriptFile"
    // (a name below Media/Shaders) among a layer's nodes, at draw order 1,
    // tinted with the layer's effective tint. With "readsScreen" the quad
    // samples the capture of the layers below, unblended; otherwise it blends
    // by the script's own state. The script's float "time" (when it declares
    // one) counts the level's scaled seconds.
    class LayerMaterialBehaviour : public BehaviourComponent<LevelLayerEntity>, public ZRenderer::IRenderNodeDelegate
    {
    public:
        LayerMaterialBehaviour(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data);
        ~LayerMaterialBehaviour() override;

        void Render(ZRenderer::IRenderer& renderer) override;

        float GetTime() const { return m_Time; }
        bool ReadsScreen() const { return m_ReadsScreen; }
        // Null when the script is missing or does not build.
        ZRenderer::IStandardMaterial* GetMaterial() const { return m_Material.get(); }
        ZRenderer::RenderNode* GetRenderNode() const { return m_RenderNode.get(); }

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        ZRenderer::IMaterialScript* m_Script = nullptr;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        ZRenderer::IMaterialParameter<float>* m_TimeParameter = nullptr;
        float m_Time = 0.0f;
        bool m_ReadsScreen = false;
    };
}
