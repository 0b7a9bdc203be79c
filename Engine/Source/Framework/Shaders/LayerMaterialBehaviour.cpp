/*
 * Builds a material from a layer's script once the level runs its deferred calls, then draws it as
 * one full-screen quad whenever the layer's render node calls Render. Activate loads the script
 * through the application's full-screen effects, makes the material, a node spanning all space and
 * the quad draw call. Update advances a clock into the script's "time". Render sets tint and
 * capture and draws, returning without drawing until Activate has made the material and the draw
 * call.
 */
#include "Framework/Shaders/LayerMaterialBehaviour.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Shaders/DeclaredParameter.h"
#include "ZEngine/Application.h"
#include "ZLog/Log.h"
#include "ZRenderer/FullScreenEffects.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/RenderNode.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/DataPath.h"

#include <limits>

namespace App
{
    LayerMaterialBehaviour::LayerMaterialBehaviour(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<LevelLayerEntity>(runtime, owner, data)
    {
        // Only a level runtime runs the deferred Activate; under any other runtime nothing is
        // built and Render draws nothing.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    LayerMaterialBehaviour::~LayerMaterialBehaviour()
    {
        // The node goes first so it stops calling back into this, and the draw call goes before
        // the material it was made from.
        m_RenderNode.reset();
        m_DrawCall.reset();
        m_Material.reset();
    }

    void LayerMaterialBehaviour::Activate()
    {
        auto* level = static_cast<LevelRuntime*>(GetRuntime());
        ZEngine::Application* application = GetApplication();
        ZRenderer::FullScreenEffects* effects = application ? application->GetFullScreenEffects() : nullptr;
        ZRenderer::IRendererFactory* factory = GetRendererFactory();
        const std::string scriptFile = GetStringProperty("scriptFile", "");
        // The name stays inside Media/Shaders: the loader resolves it there.
        if (effects && factory && effects->LoadMaterialScript(scriptFile, m_Script))
        {
            std::unique_ptr<ZRenderer::IMaterial> material = factory->CreateStandardMaterial(m_Script);
            // The factory's material becomes ours only when it is a standard material; otherwise
            // the local pointer still owns it and frees it at the end of this block, leaving
            // m_Material null.
            m_Material.reset(dynamic_cast<ZRenderer::IStandardMaterial*>(material.get()));
            if (m_Material)
                material.release();
        }
        m_ReadsScreen = GetBoolProperty("readsScreen", false);
        // Registered even without a material, so GetTime keeps counting.
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0);
        if (!m_Material)
        {
            // Without a material there is nothing to draw: no node, so the
            // layer does not capture the screen for it either.
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "",
                                            GetDebugName() + ": the material script \"" +
                                                ZUtil::ShowDataName(scriptFile) +
                                                "\" is missing or does not build; the layer effect is not drawn");
            return;
        }
        // Null when the script does not declare a kept float "time"; Update then only advances
        // m_Time.
        m_TimeParameter = FindDeclaredParameter<float>(*m_Material, "time");

        if (ZRenderer::RenderNodeTree* tree = GetOwner()->GetRenderNodeTree())
        {
            // The bounds reach from the lowest to the highest float on both axes, as the quad
            // covers the whole screen wherever the layer is viewed.
            const float big = std::numeric_limits<float>::max();
            b2AABB everywhere;
            everywhere.lowerBound.Set(-big, -big);
            everywhere.upperBound.Set(big, big);
            m_RenderNode = std::make_unique<ZRenderer::RenderNode>(tree, everywhere, 1);
            m_RenderNode->SetScreenFlags(m_ReadsScreen, true);
            m_RenderNode->SetDelegate(this);
        }
        // The quad then replaces what lies below with the sampled capture instead of blending over
        // it.
        if (m_ReadsScreen)
            m_Material->DisableBlending();
        // Effects is never null here, because the material exists only when effects loaded the
        // script.
        m_DrawCall = effects->CreateQuadDrawCall(m_Material.get());
    }

    void LayerMaterialBehaviour::Update(const ZUtil::TimeStep& step)
    {
        m_Time += step.GetDelta();
        if (m_TimeParameter)
            m_TimeParameter->Set(m_Time);
    }

    void LayerMaterialBehaviour::Render(ZRenderer::IRenderer&)
    {
        ZEngine::Application* application = GetApplication();
        ZRenderer::FullScreenEffects* effects = application ? application->GetFullScreenEffects() : nullptr;
        if (!m_Material || !m_DrawCall || !effects)
            return;
        // Tint and capture are read afresh on every draw rather than fixed at activation.
        m_Material->SetColour(GetOwner()->GetEffectiveTint());
        if (m_ReadsScreen)
            m_Material->SetTexture(effects->GetCapturedTexture());
        effects->DrawFullScreen(m_DrawCall.get());
    }
}
