#pragma once
#include "ZEngine/ApplicationStateChangeListener.h"
#include "ZEngine/Task.h"

#include <memory>

namespace ZEngine
{
    class TextBlock;

    // The measured frame rate in the bottom-right corner of the screen, in
    // green, yellow or red by how smooth the last second was. Nothing adds it
    // by itself: a caller adds it to the task manager and makes it visible.
    // It measures from the update after it was added and refreshes its text
    // once a second.
    class FPSDisplay : public Task, public ApplicationStateChangeListener
    {
    public:
        explicit FPSDisplay(Application* application);
        ~FPSDisplay() override;

        void SetVisible(bool visible) { m_Visible = visible; }
        bool IsVisible() const { return m_Visible; }
        bool ToggleVisible() { return m_Visible = !m_Visible; }
        // The long text: screen size, UI scale, rate and longest frame.
        void SetDetailed(bool detailed) { m_Detailed = detailed; }
        bool IsDetailed() const { return m_Detailed; }
        bool ToggleDetailed() { return m_Detailed = !m_Detailed; }

        const TextBlock* GetTextBlock() const { return m_TextBlock.get(); }

        // Task
        bool IsOpaque() const override { return false; }
        void OnAdded() override;
        void OnRemoved() override {}
        void OnPaused() override {}
        void OnResumed() override {}
        // Counts the frame; never pauses the tasks after it.
        bool Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;

        // Lays the text out anew for the application's screen size.
        void OnScreenResized(const b2Vec2& size) override;

    private:
        void Refresh();

        Application* m_Application;
        std::unique_ptr<TextBlock> m_TextBlock;
        float m_Width = 0.0f;
        float m_Height = 0.0f;
        unsigned m_Frames = 0;
        float m_Accumulated = 0.0f;
        float m_Longest = 0.0f;
        bool m_Visible = false;
        bool m_Detailed = false;
    };
}
