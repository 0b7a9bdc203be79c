#pragma once
#include "Framework/UI/Kit/UITask.h"

#include <functional>
#include <memory>
#include <string>

namespace ZUI
{
    class UIElement;
    class UIVerticalScrollContainer;
}

namespace App
{
    class Panel;
    class PanelButton;
    class PanelTextBlock;

    // A menu built in code: a panel centred on the screen, at least 280
    // units wide, with an optional heading, a scrolling list (at most
    // scale x 200 high) and fixed entries below it in the order added. It
    // is not opaque, and while it runs the tasks after it do not update.
    // Whoever shows it adds it to the application's task manager (usually
    // first, so it is drawn on top) and slides it in; it is typically
    // removed in the completion callback of an exit transition.
    class Menu : public UITask
    {
    public:
        using ClickAction = std::function<void()>;
        using TextProvider = std::function<std::string()>;

        static constexpr float MinimumWidth = 280.0f;

        Menu(ZEngine::Application* application, const std::string& heading, float scale);
        Menu(ZEngine::Application* application, float scale);
        ~Menu() override;

        // To the scrolling list when scrolling is true, else below it.
        std::shared_ptr<PanelButton> AddButton(const std::string& text, ClickAction action, bool scrolling);
        std::shared_ptr<PanelButton> AddButton(TextProvider provider, ClickAction action, bool scrolling);
        std::shared_ptr<PanelTextBlock> AddTextBlock(const std::string& text, bool scrolling);
        std::shared_ptr<PanelTextBlock> AddTextBlock(TextProvider provider, bool scrolling);
        // Any element, below what the panel holds.
        void AddToPanel(std::shared_ptr<ZUI::UIElement> element);

        const std::shared_ptr<Panel>& GetPanel() const { return m_Panel; }
        const std::shared_ptr<ZUI::UIVerticalScrollContainer>& GetScrollContainer() const { return m_Scroll; }

    private:
        Menu(ZEngine::Application* application, const std::string* heading, float scale);

        template <class Element>
        std::shared_ptr<Element> Add(std::shared_ptr<Element> element, bool scrolling);

        std::shared_ptr<Panel> m_Panel;
        std::shared_ptr<ZUI::UIVerticalScrollContainer> m_Scroll;
    };
}
