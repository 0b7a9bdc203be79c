/*
 * Drives the wavy mirror's extra shader inputs on top of ReflectionShader. Activate reads the wave
 * properties and looks up the wave parameters once. Update advances a private wave clock only
 * while the owner runs. Render turns that clock, the layer scale and the capture width into
 * parameter values before the base draws the quad, and FillVertices adds the wave mask's
 * coordinates to the base vertices. Each Set is guarded, so a parameter the script leaves out
 * stays null and is skipped.
 */
#include "Framework/Shaders/WavyReflectionShader.h"

#include "Framework/Components/AnimationInstance.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Shaders/DeclaredParameter.h"
#include "Framework/Shaders/SineTexture.h"
#include "ZEngine/Application.h"
#include "ZRenderer/FullScreenEffects.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/TimeStep.h"

namespace App
{
    namespace
    {
        constexpr float InverseTwoPi = 0.15915494f;
    }

    WavyReflectionShader::WavyReflectionShader(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : ReflectionShader(runtime, owner, data)
    {
    }

    void WavyReflectionShader::Activate()
    {
        // Without screen effects the object is hidden and the base is never activated, so the
        // material and every parameter stay null.
        if (!ShaderEffectsAvailable(GetApplication(), GetRendererFactory()))
        {
            GetOwner()->SetVisible(false);
            return;
        }
        ReflectionShader::Activate();
        m_WaveMaskInstance = GetAnimationInstanceProperty("wavesOffsetMask");
        m_MaxOffset = GetFloatProperty("wavesMaxOffset", m_MaxOffset);
        m_SinOffsetByPosition = GetFloatProperty("wavesSinOffsetByPosition", m_SinOffsetByPosition);
        m_SinOffsetByTime = GetFloatProperty("wavesSinOffsetByTime", m_SinOffsetByTime);
        m_AffectBackground = GetFloatProperty("wavesAffectBackground", m_AffectBackground);
        if (m_WaveMaskInstance)
            m_WaveMaskInstance->Restart();
        if (ZRenderer::IStandardMaterial* material = Material())
        {
            m_MaskParameter = FindDeclaredParameter<ZRenderer::TextureValue>(*material, "WavesOffsetMask");
            m_MaxOffsetParameter = FindDeclaredParameter<float>(*material, "WavesMaxOffset");
            m_AffectBackgroundParameter = FindDeclaredParameter<float>(*material, "WavesAffectBackground");
            m_SinOffsetParameter = FindDeclaredParameter<float>(*material, "WavesSinOffset");
            m_SinOffsetByPositionParameter = FindDeclaredParameter<b2Vec2>(*material, "WavesSinOffsetByPosition");
            m_SineParameter = FindDeclaredParameter<ZRenderer::TextureValue>(*material, "SineTexture");
        }
    }

    void WavyReflectionShader::Update(const ZUtil::TimeStep& step)
    {
        // A paused owner freezes the wave clock, the base update and the mask animation together.
        if (GetOwner()->IsEffectivelyPaused(true))
            return;
        m_WaveTime += step.GetDelta();
        ReflectionShader::Update(step);
        if (m_WaveMaskInstance)
            m_WaveMaskInstance->Update(step);
    }

    void WavyReflectionShader::Render(ZRenderer::IRenderer& renderer)
    {
        InstanceEntity* owner = GetOwner();
        // The negated comparison also skips a NaN alpha.
        if (!IsActive() || !owner->IsEffectivelyVisible() || !(owner->GetEffectiveAlpha() > 0.0f))
            return;
        ZEngine::Application* application = GetApplication();
        ZRenderer::FullScreenEffects* effects = application ? application->GetFullScreenEffects() : nullptr;
        const ZRenderer::IRenderTexture* screen = effects ? effects->GetCapturedTexture() : nullptr;
        // The offset is a fraction of the capture's width: nothing to draw
        // without one.
        if (!screen || screen->GetWidth() == 0)
            return;
        // Cleared at each draw; FillVertices passes the same parameter to WriteMaskCoords together
        // with the wave-mask instance.
        if (m_MaskParameter)
            m_MaskParameter->Set(nullptr);
        const LevelLayerEntity* layer = owner->GetLayer();
        const float layerScale = layer ? layer->GetScale() : 1.0f;
        if (m_MaxOffsetParameter)
            m_MaxOffsetParameter->Set(layerScale * m_MaxOffset / static_cast<float>(screen->GetWidth()));
        if (m_AffectBackgroundParameter)
            m_AffectBackgroundParameter->Set(m_AffectBackground);
        if (m_SinOffsetParameter)
            m_SinOffsetParameter->Set(m_SinOffsetByTime * InverseTwoPi * m_WaveTime);
        if (m_SinOffsetByPositionParameter)
            m_SinOffsetByPositionParameter->Set(b2Vec2(0.0f, m_SinOffsetByPosition * InverseTwoPi));
        if (m_SineParameter)
            m_SineParameter->Set(SineTexture::Get(application, renderer.GetFactory()));
        DrawQuad(renderer);
    }

    void WavyReflectionShader::FillVertices(ZRenderer::VertexPosUvs4* vertices)
    {
        ReflectionShader::FillVertices(vertices);
        // Written after the base fill, so the mask coordinates take UV slot 3 whatever the base
        // put there.
        WriteMaskCoords(m_WaveMaskInstance, m_MaskParameter, vertices, 3);
    }
}
