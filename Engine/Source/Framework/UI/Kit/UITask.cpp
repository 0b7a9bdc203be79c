/*
 * Runs a UI element tree as an application task. Update first sizes and places the root through
 * Layout. It then feeds the root pointer slot 0 through HandlePointerInput, but only while the
 * animation is idle, and then advances the animation, whose completion callbacks therefore run
 * inside Update. Render draws the root inside a pushed model matrix that carries the transition's
 * transform. The Start methods only forward to the TransitionAnimation.
 */
#include "Framework/UI/Kit/UITask.h"

#include "Framework/Input/BufferedPointerInput.h"
#include "ZEngine/Application.h"
#include "ZRenderer/IRenderer.h"
#include "ZUI/UIElement.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/TimeStep.h"

namespace App
{
    // application must not be null, because it is dereferenced at once for the pointer registry.
    UITask::UITask(ZEngine::Application* application, bool opaque, bool blocksLaterTasks, const b2Vec2& minimumSize,
                   const b2Vec2& anchor)
        : m_Application(application),
          m_PointerInput(std::make_unique<BufferedPointerInput>(application->GetPointerObserverRegistry())),
          m_Opaque(opaque), m_BlocksLaterTasks(blocksLaterTasks), m_MinimumSize(minimumSize), m_Anchor(anchor),
          m_Animation(std::make_unique<TransitionAnimation>(application))
    {
    }

    // Members are released in this order: the animation together with any pending callback, then
    // the pointer input, then the root.
    UITask::~UITask()
    {
        m_Animation.reset();
        m_PointerInput.reset();
        m_Root.reset();
    }

    void UITask::OnAdded() { Layout(ZUtil::TimeStep::Zero()); }

    bool UITask::Update(const ZUtil::TimeStep& step)
    {
        // While paused there is no layout and no input, and the animation's clock stops.
        if (IsPaused())
            return true;
        Layout(step);
        // Before the animation's first update it is in no state at all: the
        // first update ignores input too.
        if (m_Animation->GetCurrentState() == TransitionAnimation::Idle)
            HandlePointerInput();
        m_Animation->Update(step);
        return m_BlocksLaterTasks;
    }

    void UITask::Layout(const ZUtil::TimeStep& step)
    {
        // The local copy keeps the root alive through its own Update, even if that call replaces
        // m_Root.
        const std::shared_ptr<ZUI::UIElement> root = m_Root;
        if (!root)
            return;
        const b2Vec2 screen = m_Application->GetScreenSize();
        float width = 0.0f, height = 0.0f;
        root->GetDesiredSize(width, height);
        // The negated comparison also replaces a NaN desired width with the minimum width.
        if (!(width > m_MinimumSize.x))
            width = m_MinimumSize.x;
        if (!(height > m_MinimumSize.y))
            height = m_MinimumSize.y;
        // The anchor shares out the free space. On an 800-wide screen, a width of 200 with
        // anchor.x 0.5 gives x = 300; anchor 0 puts the root at the left and 1 at the right. A
        // root wider than the screen gets a negative x.
        root->SetX((screen.x - width) * m_Anchor.x);
        root->SetY((screen.y - height) * m_Anchor.y);
        root->SetWidth(width);
        root->SetHeight(height);
        root->Update(step);
    }

    void UITask::HandlePointerInput()
    {
        // Held for the deliveries: a click action may replace the root.
        const std::shared_ptr<ZUI::UIElement> root = m_Root;
        const BufferedPointerInput::PointerState* pointer = m_PointerInput->GetPointer(0);
        if (!root || !pointer)
            return;
        const float x = pointer->GetX();
        const float y = pointer->GetY();
        bool handled = false;
        // At most one of press, release or cancel is delivered per update, checked in that order.
        if (pointer->WasPressed())
            root->OnPointerDown(x, y, handled);
        else if (pointer->WasReleased())
            root->OnPointerUp(x, y, handled);
        else if (pointer->WasCancelled())
            root->OnPointerCancel(x, y, handled);
        // A move is sent on every update while the pointer is down, including the update of the
        // press. Its handled flag is fresh, so the earlier event's answer does not suppress it.
        if (pointer->IsDown())
        {
            handled = false;
            root->OnPointerMove(x, y, handled);
        }
        // The wheel is reached only when pointer slot 0 exists, because the early return above
        // skips scrolling as well.
        const float scroll = m_PointerInput->GetScrollDelta();
        if (scroll != 0.0f)
        {
            handled = false;
            root->OnScroll(scroll, handled);
        }
    }

    void UITask::Render(ZRenderer::IRenderer* renderer)
    {
        const std::shared_ptr<ZUI::UIElement> root = m_Root;
        if (!root || !renderer)
            return;
        ZUtil::IMatrixStack& model = renderer->GetModelStack();
        // Push and Pop keep the transition's transform from leaking into whatever renders after
        // this task.
        model.Push();
        m_Animation->ApplyTransform(renderer);
        root->Render(renderer);
        model.Pop();
    }

    void UITask::StartEnterFromRight(Callback done, bool zoom) { m_Animation->StartEnterFromRight(std::move(done), zoom); }
    void UITask::StartExitToLeft(Callback done, bool zoom) { m_Animation->StartExitToLeft(std::move(done), zoom); }
    void UITask::StartEnterFromLeft(Callback done, bool zoom) { m_Animation->StartEnterFromLeft(std::move(done), zoom); }
    void UITask::StartExitToRight(Callback done, bool zoom) { m_Animation->StartExitToRight(std::move(done), zoom); }
}
