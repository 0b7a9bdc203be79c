// Drawing the level: its layers by z, each through its camera or its custom
// strategy, with captures for layers that read what is below them.
#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/ILevelLayerCustomRenderStrategy.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Application.h"
#include "ZRenderer/FullScreenEffects.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/RenderNodeTree.h"
#include "ZRenderer/RenderState.h"
#include "ZUtil/Colour.h"

#include <algorithm>
#include <cmath>

namespace App
{
    namespace
    {
        ZRenderer::FullScreenEffects* Effects(const Runtime& runtime)
        {
            const ZEngine::Application* application = runtime.GetApplication();
            return application ? application->GetFullScreenEffects() : nullptr;
        }

        // The layer's scissor rectangle in screen pixels, clamped to the
        // screen; false when nothing of it is left.
        bool ScissorPixels(const LevelLayerEntity& layer, const CameraComponent& camera, const b2Vec2& screen,
                           int32_t& x, int32_t& y, int32_t& width, int32_t& height)
        {
            const b2AABB rect = layer.GetScissorRect();
            b2Vec2 first = camera.WorldToScreen(rect.lowerBound, &layer);
            b2Vec2 second = camera.WorldToScreen(rect.upperBound, &layer);
            // Every coordinate is clamped into the screen before it becomes
            // an integer, which leaves none beyond the int range; but
            // std::clamp lets NaN through, and a corner that is not a number
            // bounds nothing: then nothing is left.
            if (std::isnan(first.x) || std::isnan(first.y) || std::isnan(second.x) || std::isnan(second.y))
                return false;
            first.x = std::clamp(first.x, 0.0f, screen.x);
            first.y = std::clamp(first.y, 0.0f, screen.y);
            second.x = std::clamp(second.x, 0.0f, screen.x);
            second.y = std::clamp(second.y, 0.0f, screen.y);
            x = static_cast<int32_t>(first.x);
            y = static_cast<int32_t>(first.y);
            width = static_cast<int32_t>(second.x - first.x);
            height = static_cast<int32_t>(second.y - first.y);
            return width > 0 && height > 0;
        }
    }

    void LevelRuntime::Render(ZRenderer::IRenderer* renderer)
    {
        if (renderer)
            RenderPass(*renderer);
    }

    ZRenderer::IRenderTexture* LevelRuntime::GetScreenCapture() const
    {
        const ZRenderer::FullScreenEffects* effects = Effects(*this);
        return effects ? effects->GetCapturedTexture() : nullptr;
    }

    void LevelRuntime::RenderPass(ZRenderer::IRenderer& renderer)
    {
        ZRenderer::RenderState* state = renderer.GetRenderState();
        state->drawCounter = 0;
        state->firstDraw = 0;
        state->lastDraw = -1;
        state->nodeScale = 1.0f;

        SortLayers();

        // Layers merged into another are drawn with it, through its tree.
        m_RenderRecords.clear();
        for (LevelLayerEntity* layer : m_Layers)
            if (layer && layer->IsEffectivelyVisible() && layer->GetEffectiveAlpha() > 0.0f && !layer->GetMergeTarget())
            {
                LayerRenderRecord record;
                record.layer = layer;
                m_RenderRecords.push_back(record);
            }
        if (!m_RenderRecords.empty())
            m_RenderRecords.front().clearFirst = true;

        // From the top down: the topmost screen-reading layer and everything
        // above it draw to the screen; below each screen-reading layer a new
        // capture starts, which that layer finds copied under it.
        bool outputNext = true;
        bool pooledNext = false;
        for (std::size_t i = m_RenderRecords.size(); i-- > 0;)
        {
            LayerRenderRecord& record = m_RenderRecords[i];
            if (i != 0 && !record.layer->HasScreenReaders())
                continue;
            record.toOutput = outputNext;
            record.pooledCapture = pooledNext;
            if (i != 0)
            {
                record.blitFirst = !record.layer->HasLayerEffects();
                outputNext = false;
                pooledNext = true;
            }
        }

        ZRenderer::FullScreenEffects* effects = Effects(*this);
        const b2Vec2 screen = GetScreenSize();
        for (const LayerRenderRecord& record : m_RenderRecords)
        {
            LevelLayerEntity& layer = *record.layer;
            if (effects)
            {
                if (record.toOutput)
                    effects->EndCapture();
                else if (record.pooledCapture)
                    effects->BeginPooledCapture();
                if (record.blitFirst)
                    effects->BlitCapture(true);
            }
            if (record.clearFirst)
                renderer.Clear(ZRenderer::ClearFlags::Colour | ZRenderer::ClearFlags::Depth,
                               ZUtil::Colour<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);

            if (ILevelLayerCustomRenderStrategy* strategy = layer.GetCustomRenderStrategy())
            {
                strategy->RenderLayer(renderer, layer);
                continue;
            }
            const CameraComponent* camera = layer.GetCamera();
            if (!camera)
                continue;
            if (layer.IsScissored())
            {
                int32_t x = 0, y = 0, width = 0, height = 0;
                if (!ScissorPixels(layer, *camera, screen, x, y, width, height))
                    continue;
                renderer.SetScissorEnabled(true);
                renderer.SetScissor(x, y, width, height);
            }
            else
                renderer.SetScissorEnabled(false);

            const b2AABB view = camera->GetViewRect(&layer);
            camera->PushCameraTransform(renderer, &layer);
            if (ZRenderer::RenderNodeTree* tree = layer.GetRenderNodeTree())
                tree->Render(view, renderer);
            camera->PopCameraTransform(renderer);
        }

        if (effects)
            effects->ReleaseCaptures();
        renderer.SetScissorEnabled(false);
        state->firstDraw = 0;
        state->lastDraw = -1;
        state->nodeScale = 1.0f;
    }
}
