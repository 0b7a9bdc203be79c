/*
 * Runs a window-wide colour fade as a state machine. StartFade stores the colours, timings and
 * callback and asks for HoldBefore, which waits a number of updates. Change then blends over time,
 * HoldAfter waits again, and Done hands over the callback and returns to Idle. Every state but
 * Idle draws a quad over the window in the current colour, and OnScreenResized keeps the quad's
 * corners at the screen size.
 */
#include "Framework/Runtime/FadeTask.h"

#include "ZEngine/Application.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IMaterial.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexFormat.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>

namespace App
{
    namespace
    {
        FadeTask::Colour Mix(const FadeTask::Colour& from, const FadeTask::Colour& to, float w)
        {
            // Linear per channel, alpha included: w 0 gives from, w 1 gives to, and 0.25 is three
            // parts from to one part to.
            return FadeTask::Colour(from.r * (1.0f - w) + to.r * w, from.g * (1.0f - w) + to.g * w,
                                    from.b * (1.0f - w) + to.b * w, from.a * (1.0f - w) + to.a * w);
        }
    }

    FadeTask::FadeTask(ZEngine::Application* application)
        : StateMachine(-1), ApplicationStateChangeListener(application, 0)
    {
        // Only Idle has no draw handler, so nothing is drawn between fades.
        SetState(Idle, nullptr, &FadeTask::UpdateIdle, nullptr, nullptr);
        SetState(HoldBefore, &FadeTask::EnterHoldBefore, &FadeTask::UpdateHoldBefore, &FadeTask::Draw, nullptr);
        SetState(Change, &FadeTask::EnterChange, &FadeTask::UpdateChange, &FadeTask::Draw, nullptr);
        SetState(HoldAfter, &FadeTask::EnterHoldAfter, &FadeTask::UpdateHoldAfter, &FadeTask::Draw, nullptr);
        SetState(Done, &FadeTask::EnterDone, &FadeTask::UpdateDone, &FadeTask::Draw, nullptr);

        ZRenderer::IRendererFactory* factory = application ? application->GetRendererFactory() : nullptr;
        ZRenderer::IRenderer* renderer = application ? application->GetRenderer() : nullptr;
        if (factory && renderer)
        {
            m_Quad = factory->CreateFlatVertexBuffer<ZRenderer::VertexPos>(ZRenderer::BufferFlags::Static, 4, 1);
            m_Material = factory->CreateMaterial(false);
            // The draw call needs both buffer and material; without it Draw later does nothing.
            if (m_Quad && m_Material)
                m_DrawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Quads, ZRenderer::BufferRange(m_Quad.get()),
                                                      ZRenderer::BufferRange(), m_Material.get());
        }
        // Called once here so the sizes and quad corners are set before any resize notice arrives.
        if (application)
            OnScreenResized(application->GetScreenSize());
    }

    FadeTask::~FadeTask() = default;

    void FadeTask::StartFade(const Colour& from, const Colour& to, float duration, int framesBefore, int framesAfter,
                             Callback callback)
    {
        m_From = from;
        m_To = to;
        m_Duration = duration;
        m_FramesBefore = framesBefore;
        m_FramesAfter = framesAfter;
        m_Callback = std::move(callback);
        // The colour is set at once, so a draw before HoldBefore is entered already shows from.
        m_Colour = from;
        RequestState(HoldBefore);
    }

    bool FadeTask::UpdateIdle(const ZUtil::TimeStep& /*step*/) { return false; }

    void FadeTask::EnterHoldBefore()
    {
        m_Colour = m_From;
        // With 0 frames the hold is skipped on entry; with 2, the first update counts down to 1,
        // the second to 0 and asks for Change.
        if (m_FramesBefore <= 0)
            RequestState(Change);
    }

    bool FadeTask::UpdateHoldBefore(const ZUtil::TimeStep& /*step*/)
    {
        // Counted in updates, not time: a paused game still gets through.
        if (--m_FramesBefore <= 0)
            RequestState(Change);
        return false;
    }

    void FadeTask::EnterChange()
    {
        m_Colour = m_From;
        m_Elapsed = 0.0f;
        // A zero or negative duration jumps straight to the final colour.
        if (m_Duration <= 0.0f)
        {
            m_Colour = m_To;
            RequestState(HoldAfter);
        }
    }

    bool FadeTask::UpdateChange(const ZUtil::TimeStep& step)
    {
        // This test comes before blending, so the update that finds the time used up shows exactly
        // to.
        if (m_Elapsed >= m_Duration)
        {
            m_Colour = m_To;
            RequestState(HoldAfter);
            return false;
        }
        const float t = m_Duration > 0.0f ? std::clamp(m_Elapsed / m_Duration, 0.0f, 1.0f) : 0.0f;
        // Darkening starts slowly, clearing ends slowly.
        const float u = 1.0f - t;
        // At t 0.5 a darkening fade (towards more opacity) gives w 0.125, and a clearing one gives
        // 0.875.
        const float w = m_To.a > m_From.a ? t * t * t : 1.0f - u * u * u;
        m_Colour = Mix(m_From, m_To, w);
        // Time is added after the colour is chosen, so the first update shows from exactly.
        m_Elapsed += step.GetDelta();
        return false;
    }

    void FadeTask::EnterHoldAfter()
    {
        m_Colour = m_To;
        if (m_FramesAfter <= 0)
            RequestState(Done);
    }

    bool FadeTask::UpdateHoldAfter(const ZUtil::TimeStep& /*step*/)
    {
        if (--m_FramesAfter <= 0)
            RequestState(Done);
        return false;
    }

    void FadeTask::EnterDone() { m_Colour = m_To; }

    bool FadeTask::UpdateDone(const ZUtil::TimeStep& /*step*/)
    {
        RequestState(Idle);
        // Taken out first: the callback may start the next fade, which
        // replaces the stored one while it runs.
        Callback callback = std::move(m_Callback);
        // Cleared explicitly, since a moved-from object's state is left to its type.
        m_Callback = nullptr;
        if (callback)
            callback();
        return false;
    }

    void FadeTask::Draw(ZRenderer::IRenderer* renderer)
    {
        // A fully transparent colour, a missing draw call or no renderer means nothing is drawn.
        if (m_Colour.a <= 0.0f || !m_DrawCall || !renderer)
            return;
        if (auto* material = dynamic_cast<ZRenderer::IStandardMaterial*>(m_Material.get()))
            material->SetColour(m_Colour);
        // Window pixels, whatever the level's camera left behind.
        renderer->SetOrthographic(0.0f, m_Width, 0.0f, m_Height, -100.0f, 100.0f);
        renderer->GetModelStack().LoadIdentity();
        renderer->GetViewStack().LoadIdentity();
        renderer->Submit(m_DrawCall.get());
        renderer->Flush();
    }

    void FadeTask::OnScreenResized(const b2Vec2& size)
    {
        m_Width = size.x;
        m_Height = size.y;
        if (!m_Quad)
            return;
        // The corners span 0 to the width and 0 to the height, the same pixel space as Draw's
        // orthographic projection.
        const b2Vec2 corners[4] = {{0.0f, 0.0f}, {size.x, 0.0f}, {0.0f, size.y}, {size.x, size.y}};
        ZRenderer::IBuffer& buffer = *m_Quad;
        const ZRenderer::BufferWriteView positions =
            buffer.LockAttributeWrite(std::string(ZRenderer::PositionAttributeName), ZRenderer::BufferAccess::Write);
        // Corners are written only when the locked view holds at least four positions.
        for (uint32_t v = 0; v < 4 && positions.GetCount() >= 4; ++v)
            *static_cast<b2Vec2*>(positions.At(v)) = corners[v];
        buffer.Unlock();
    }
}
