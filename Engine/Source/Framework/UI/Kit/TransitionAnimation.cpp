/*
 * Runs the four slide transitions as StateMachine states. Each transition state resets the clock
 * when entered, adds the step each update, and applies its own slide and zoom to the model stack
 * when rendered. Idle has only an update, so rendering while idle applies nothing. Start stores
 * the callback and zoom flag before requesting a state, and Advance fires the callback once when
 * the clock passes Duration.
 */
#include "Framework/UI/Kit/TransitionAnimation.h"

#include "ZEngine/Application.h"
#include "ZRenderer/IRenderer.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>

namespace App
{
    TransitionAnimation::TransitionAnimation(ZEngine::Application* application) : StateMachine(Idle)
    {
        // With a null application the screen size stays zero, so every slide is zero and every
        // zoom pivots on the left edge at height zero.
        if (application)
        {
            const b2Vec2 screen = application->GetScreenSize();
            m_ScreenWidth = screen.x;
            m_ScreenHeight = screen.y;
        }
        // All four transitions share EnterTransition and Advance; only the render function differs
        // between them.
        SetState(Idle, nullptr, &TransitionAnimation::UpdateIdle, nullptr, nullptr);
        SetState(EnterFromRight, &TransitionAnimation::EnterTransition, &TransitionAnimation::Advance,
                 &TransitionAnimation::RenderEnterFromRight, nullptr);
        SetState(ExitToLeft, &TransitionAnimation::EnterTransition, &TransitionAnimation::Advance,
                 &TransitionAnimation::RenderExitToLeft, nullptr);
        SetState(EnterFromLeft, &TransitionAnimation::EnterTransition, &TransitionAnimation::Advance,
                 &TransitionAnimation::RenderEnterFromLeft, nullptr);
        SetState(ExitToRight, &TransitionAnimation::EnterTransition, &TransitionAnimation::Advance,
                 &TransitionAnimation::RenderExitToRight, nullptr);
    }

    void TransitionAnimation::Start(int state, Callback done, bool zoom)
    {
        m_Done = std::move(done);
        m_Zoom = zoom;
        RequestState(state);
    }

    bool TransitionAnimation::UpdateIdle(const ZUtil::TimeStep& /*step*/) { return true; }

    void TransitionAnimation::EnterTransition() { m_Elapsed = 0.0f; }

    bool TransitionAnimation::Advance(const ZUtil::TimeStep& step)
    {
        m_Elapsed += step.GetDelta();
        // The test is strictly greater than. With steps of 1/60 s the seventh update reaches about
        // 0.117, and the eighth reaches about 0.133 and ends the transition.
        if (m_Elapsed > Duration)
        {
            RequestState(Idle);
            // Taken out before it runs: a callback that starts the next
            // transition (exit, then enter elsewhere) stores that one's
            // callback, which must survive this one.
            Callback done = std::move(m_Done);
            // A moved-from std::function is only left valid, not guaranteed empty, so it is
            // cleared explicitly. A callback that calls Start replaces it afterwards.
            m_Done = nullptr;
            if (done)
                done();
        }
        return true;
    }

    void TransitionAnimation::Transform(ZRenderer::IRenderer* renderer, float slideFrom, float slideTo, float zoomFrom,
                                        float zoomTo, float pivotX) const
    {
        // This is the fraction done. The clamp holds the final frame at the end position when the
        // clock has overshot, for example 0.133 / 0.125, while Idle is still only requested.
        const float a = std::clamp(m_Elapsed * (1.0f / Duration), 0.0f, 1.0f);
        ZUtil::IMatrixStack& model = renderer->GetModelStack();
        model.Translate(slideFrom + (slideTo - slideFrom) * a, 0.0f, 0.0f);
        if (!m_Zoom)
            return;
        // The zoom multiplies into the same stack after the slide, so it composes inside the slid
        // frame.
        const float s = zoomFrom + (zoomTo - zoomFrom) * a;
        const float pivotY = m_ScreenHeight * 0.5f;
        // Translating to the pivot, scaling and translating back scales about (pivotX, H / 2)
        // rather than about the origin.
        model.Translate(pivotX, pivotY, 0.0f);
        model.Scale(s, s, 1.0f);
        model.Translate(-pivotX, -pivotY, 0.0f);
    }

    void TransitionAnimation::RenderEnterFromRight(ZRenderer::IRenderer* renderer)
    {
        // The menu starts one screen width to the right at 0.75 scale, pivoted on the left edge.
        // Halfway through (a = 0.5) it sits W / 2 right at 0.875 scale.
        Transform(renderer, m_ScreenWidth, 0.0f, 0.75f, 1.0f, 0.0f);
    }

    void TransitionAnimation::RenderExitToLeft(ZRenderer::IRenderer* renderer)
    {
        // This is pivoted on the right edge, x = W, so the menu grows toward the left as it
        // leaves.
        Transform(renderer, 0.0f, -m_ScreenWidth, 1.0f, 1.25f, m_ScreenWidth);
    }

    void TransitionAnimation::RenderEnterFromLeft(ZRenderer::IRenderer* renderer)
    {
        // This is ExitToLeft played backwards: the menu comes back along the path an exit to the
        // left takes.
        Transform(renderer, -m_ScreenWidth, 0.0f, 1.25f, 1.0f, m_ScreenWidth);
    }

    void TransitionAnimation::RenderExitToRight(ZRenderer::IRenderer* renderer)
    {
        // This is EnterFromRight played backwards.
        Transform(renderer, 0.0f, m_ScreenWidth, 1.0f, 0.75f, 0.0f);
    }
}
