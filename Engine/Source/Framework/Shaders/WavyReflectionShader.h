#pragma once
#include "Framework/Shaders/ReflectionShader.h"

namespace App
{
    // The mirror with moving waves: the reflected picture is pushed
    // sideways by a sine (SineTexture) whose phase runs with the object's
    // own unpaused time and with the height on the screen, scaled by a
    // wave-mask frame. The script is "ScreenTextureColourKeyAlphaWavy.shader".
    // Unlike the plain mirror it is not drawn while its object is hidden or
    // fully transparent.
    class WavyReflectionShader : public ReflectionShader
    {
    public:
        WavyReflectionShader(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void Render(ZRenderer::IRenderer& renderer) override;

        float GetWaveTime() const { return m_WaveTime; }
        AnimationInstance* GetWaveMaskInstance() const { return m_WaveMaskInstance; }

    protected:
        void Activate() override;
        void Update(const ZUtil::TimeStep& step) override;
        std::string GetScriptName() const override { return "ScreenTextureColourKeyAlphaWavy.shader"; }
        void FillVertices(ZRenderer::VertexPosUvs4* vertices) override;

    private:
        ZRenderer::IMaterialParameter<ZRenderer::TextureValue>* m_MaskParameter = nullptr;
        ZRenderer::IMaterialParameter<float>* m_MaxOffsetParameter = nullptr;
        ZRenderer::IMaterialParameter<float>* m_AffectBackgroundParameter = nullptr;
        ZRenderer::IMaterialParameter<float>* m_SinOffsetParameter = nullptr;
        ZRenderer::IMaterialParameter<b2Vec2>* m_SinOffsetByPositionParameter = nullptr;
        ZRenderer::IMaterialParameter<ZRenderer::TextureValue>* m_SineParameter = nullptr;

        AnimationInstance* m_WaveMaskInstance = nullptr;
        float m_MaxOffset = 5.0f;
        float m_SinOffsetByPosition = 4.5f;
        float m_SinOffsetByTime = 4.5f;
        float m_AffectBackground = 1.0f;
        float m_WaveTime = 0.0f;
    };
}
