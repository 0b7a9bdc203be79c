#pragma once
#include "Framework/UI/Kit/TransitionAnimation.h"
#include "ZEngine/Task.h"

#include <box2d/b2_math.h>

#include <functional>
#include <memory>

namespace ZEngine
{
    class Application;
}

namespace ZUI
{
    class UIElement;
}

namespace App
{
    class BufferedPointerInput;

    // Runs a ZUI element tree as an entry of the application's task list,
    // independent of any level. Every update it lays the root out on the
    // screen at its anchor (at least at the minimum size), updates it and
    // feeds it pointer slot 0 and the wheel through the task's own buffered
    // pointer input; it draws the tree through a transition animation that
    // slides it in or out. Pointer input is ignored while a transition runs
    // and in the first update (before the animation is idle), so nothing is
    // pressed in a menu that is still moving.
    //
    // The task holds the root it is calling by a shared reference, so a click
    // action may replace the root or remove the task safely.
    class UITask : public ZEngine::Task
    {
    public:
        using Callback = TransitionAnimation::Callback;

        // The application must outlive the task. anchor: where the root lies
        // in the screen space it leaves free (0.5, 0.5 centres it).
        UITask(ZEngine::Application* application, bool opaque, bool blocksLaterTasks, const b2Vec2& minimumSize,
               const b2Vec2& anchor);
        ~UITask() override;

        bool IsOpaque() const override { return m_Opaque; }
        // Lays the root out once with a zero step: it has a place before the
        // first frame.
        void OnAdded() override;
        void OnRemoved() override {}
        void OnPaused() override {}
        void OnResumed() override {}
        // Answers the blocks-later-tasks flag (true pauses the tasks after
        // this one); true at once while paused itself.
        bool Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;

        void StartEnterFromRight(Callback done, bool zoom = true);
        void StartExitToLeft(Callback done, bool zoom = true);
        void StartEnterFromLeft(Callback done, bool zoom = true);
        void StartExitToRight(Callback done, bool zoom = true);
        bool IsEntering() const { return m_Animation->IsEntering(); }
        bool IsExiting() const { return m_Animation->IsExiting(); }
        const TransitionAnimation& GetAnimation() const { return *m_Animation; }

        ZEngine::Application* GetApplication() const { return m_Application; }
        const std::shared_ptr<ZUI::UIElement>& GetRoot() const { return m_Root; }

    protected:
        void SetRoot(std::shared_ptr<ZUI::UIElement> root) { m_Root = std::move(root); }

    private:
        void Layout(const ZUtil::TimeStep& step);
        void HandlePointerInput();

        std::shared_ptr<ZUI::UIElement> m_Root;
        ZEngine::Application* m_Application;
        std::unique_ptr<BufferedPointerInput> m_PointerInput;
        bool m_Opaque;
        bool m_BlocksLaterTasks;
        b2Vec2 m_MinimumSize;
        b2Vec2 m_Anchor;
        std::unique_ptr<TransitionAnimation> m_Animation;
    };
}
