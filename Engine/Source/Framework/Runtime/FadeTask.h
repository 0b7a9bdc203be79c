#pragma once
#include "Framework/Runtime/StateMachine.h"
#include "ZEngine/ApplicationStateChangeListener.h"
#include "ZEngine/Task.h"
#include "ZUtil/Colour.h"

#include <functional>
#include <memory>

namespace ZEngine
{
    class Application;
}

namespace ZRenderer
{
    class IDrawCall;
    class IMaterial;
    template <class T>
    class FlatVertexBuffer;
    struct VertexPos;
}

namespace App
{
    // A full-window rectangle of one colour drawn over everything else, whose
    // colour is animated: the project fades the screen out before a level
    // switch, switches from the fade's callback and fades back in. The task
    // manager holds it before the level task, so it is updated first and
    // drawn last.
    //
    // A fade holds its first colour for some updates, changes it over a
    // duration (cubic: slow at first when darkening, slow at the end when
    // clearing), holds the last colour for some updates and then runs its
    // callback once.
    class FadeTask : public ZEngine::Task,
                     public StateMachine<FadeTask, 5>,
                     public ZEngine::ApplicationStateChangeListener
    {
    public:
        using Colour = ZUtil::Colour<float>;
        using Callback = std::function<void()>;

        enum StateIndex
        {
            Idle = 0,
            HoldBefore = 1,
            Change = 2,
            HoldAfter = 3,
            Done = 4
        };

        // Without an application's renderer nothing is ever drawn; the states
        // run all the same.
        explicit FadeTask(ZEngine::Application* application);
        ~FadeTask() override;

        // Replaces any fade not yet finished (its callback is dropped unrun);
        // the fade starts at the next update.
        void StartFade(const Colour& from, const Colour& to, float duration, int framesBefore, int framesAfter,
                       Callback callback);

        // Ends any fade at the next update without running its callback.
        void Cancel()
        {
            m_Callback = nullptr;
            RequestState(Idle);
        }

        const Colour& GetColour() const { return m_Colour; }

        // Task
        bool IsOpaque() const override { return false; }
        // Cancels a fade requested before the task joined the manager: the
        // first level of a run shows without one.
        void OnAdded() override { RequestState(Idle); }
        void OnRemoved() override {}
        void OnPaused() override {}
        void OnResumed() override {}
        // Never pauses the tasks after it.
        bool Update(const ZUtil::TimeStep& step) override { return Step(step); }
        void Render(ZRenderer::IRenderer* renderer) override { RenderState(renderer); }

        void OnScreenResized(const b2Vec2& size) override;

    private:
        bool UpdateIdle(const ZUtil::TimeStep& step);
        void EnterHoldBefore();
        bool UpdateHoldBefore(const ZUtil::TimeStep& step);
        void EnterChange();
        bool UpdateChange(const ZUtil::TimeStep& step);
        void EnterHoldAfter();
        bool UpdateHoldAfter(const ZUtil::TimeStep& step);
        void EnterDone();
        bool UpdateDone(const ZUtil::TimeStep& step);
        void Draw(ZRenderer::IRenderer* renderer);

        Colour m_From;
        Colour m_To;
        float m_Duration = 0.0f;
        int m_FramesBefore = 0;
        int m_FramesAfter = 0;
        Callback m_Callback;
        Colour m_Colour;
        float m_Elapsed = 0.0f;
        float m_Width = 0.0f;
        float m_Height = 0.0f;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>> m_Quad;
        std::unique_ptr<ZRenderer::IMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
    };
}
