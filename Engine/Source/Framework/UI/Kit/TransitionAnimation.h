#pragma once
#include "Framework/Runtime/StateMachine.h"

#include <functional>

namespace ZEngine
{
    class Application;
}

namespace App
{
    // Slides (and optionally zooms) everything a UI task draws, to bring a
    // code-built menu onto the screen or take it off: four transitions of
    // 0.125 s, entering or leaving to the left or right. A start takes effect
    // at the next update; a transition ends in the first update whose
    // accumulated time exceeds its duration, then asks for the idle state and
    // runs its completion callback once.
    class TransitionAnimation : public StateMachine<TransitionAnimation, 5>
    {
    public:
        using Callback = std::function<void()>;

        enum StateIndex
        {
            Idle = 0,
            EnterFromRight = 1,
            ExitToLeft = 2,
            EnterFromLeft = 3,
            ExitToRight = 4
        };

        static constexpr float Duration = 0.125f;

        // Takes the screen size once, now; the first update enters the idle
        // state.
        explicit TransitionAnimation(ZEngine::Application* application);

        // Each stores the callback and the zoom flag and asks for the state.
        // Starting the transition already running only replaces the two: its
        // timing goes on.
        void StartEnterFromRight(Callback done, bool zoom = true) { Start(EnterFromRight, std::move(done), zoom); }
        void StartExitToLeft(Callback done, bool zoom = true) { Start(ExitToLeft, std::move(done), zoom); }
        void StartEnterFromLeft(Callback done, bool zoom = true) { Start(EnterFromLeft, std::move(done), zoom); }
        void StartExitToRight(Callback done, bool zoom = true) { Start(ExitToRight, std::move(done), zoom); }

        bool Update(const ZUtil::TimeStep& step) { return Step(step); }
        // The running transition's transform, applied to the renderer's model
        // stack (which the caller has pushed); nothing while idle.
        void ApplyTransform(ZRenderer::IRenderer* renderer) { RenderState(renderer); }

        bool IsActive() const { return GetCurrentState() != Idle; }
        bool IsEntering() const { return GetCurrentState() == EnterFromRight || GetCurrentState() == EnterFromLeft; }
        bool IsExiting() const { return GetCurrentState() == ExitToLeft || GetCurrentState() == ExitToRight; }
        float GetElapsed() const { return m_Elapsed; }

    private:
        void Start(int state, Callback done, bool zoom);
        bool UpdateIdle(const ZUtil::TimeStep& step);
        void EnterTransition();
        bool Advance(const ZUtil::TimeStep& step);
        void RenderEnterFromRight(ZRenderer::IRenderer* renderer);
        void RenderExitToLeft(ZRenderer::IRenderer* renderer);
        void RenderEnterFromLeft(ZRenderer::IRenderer* renderer);
        void RenderExitToRight(ZRenderer::IRenderer* renderer);
        // Slides from slideFrom to slideTo and zooms from zoomFrom to zoomTo
        // about (pivotX, H / 2), linearly over the transition.
        void Transform(ZRenderer::IRenderer* renderer, float slideFrom, float slideTo, float zoomFrom, float zoomTo,
                       float pivotX) const;

        float m_Elapsed = 0.0f;
        float m_ScreenHeight = 0.0f;
        float m_ScreenWidth = 0.0f;
        Callback m_Done;
        bool m_Zoom = true;
    };
}
