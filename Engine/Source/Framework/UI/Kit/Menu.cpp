/*
 * Builds a menu as a UI task whose root is a panel. The panel's column holds the optional heading,
 * then the scroll container, then the fixed entries. Each Add helper makes a kit element at the
 * panel's scale and appends it either to the scroll container's children or to the panel's
 * content.
 */
#include "Framework/UI/Kit/Menu.h"

#include "Framework/UI/Kit/Panel.h"
#include "Framework/UI/Kit/PanelButton.h"
#include "Framework/UI/Kit/PanelTextBlock.h"
#include "ZUI/UIVerticalScrollContainer.h"

namespace App
{
    // Both public constructors forward to the private one, where a null heading pointer means no
    // heading, so one body serves both.
    Menu::Menu(ZEngine::Application* application, const std::string& heading, float scale)
        : Menu(application, &heading, scale)
    {
    }

    Menu::Menu(ZEngine::Application* application, float scale) : Menu(application, nullptr, scale) {}

    Menu::Menu(ZEngine::Application* application, const std::string* heading, float scale)
        : UITask(application, false, true, b2Vec2(MinimumWidth, 0.0f), b2Vec2(0.5f, 0.5f)),
          m_Panel(heading ? std::make_shared<Panel>(application, *heading, scale)
                          : std::make_shared<Panel>(application, scale)),
          m_Scroll(std::make_shared<ZUI::UIVerticalScrollContainer>())
    {
        // With scale 1.5 the list is at most 300 units high and spaces its entries 7.5 apart.
        m_Scroll->SetMaxHeight(scale * 200.0f);
        m_Scroll->SetSpacing(scale * 5.0f);
        // Pushed before any Add, so the list follows the heading directly and every fixed entry
        // comes after it.
        m_Panel->GetContent().push_back(m_Scroll);
        SetRoot(m_Panel);
    }

    Menu::~Menu() = default;

    // Returns the same pointer, so callers can keep configuring the element after it is placed.
    template <class Element>
    std::shared_ptr<Element> Menu::Add(std::shared_ptr<Element> element, bool scrolling)
    {
        if (scrolling)
            m_Scroll->GetChildren().push_back(element);
        else
            m_Panel->GetContent().push_back(element);
        return element;
    }

    std::shared_ptr<PanelButton> Menu::AddButton(const std::string& text, ClickAction action, bool scrolling)
    {
        // Uses the panel's scale so the button's font and padding match the heading and list
        // spacing.
        return Add(std::make_shared<PanelButton>(GetApplication(), text, std::move(action), m_Panel->GetScale()),
                   scrolling);
    }

    std::shared_ptr<PanelButton> Menu::AddButton(TextProvider provider, ClickAction action, bool scrolling)
    {
        return Add(std::make_shared<PanelButton>(GetApplication(), std::move(provider), std::move(action),
                                                 m_Panel->GetScale()),
                   scrolling);
    }

    std::shared_ptr<PanelTextBlock> Menu::AddTextBlock(const std::string& text, bool scrolling)
    {
        return Add(std::make_shared<PanelTextBlock>(GetApplication(), text, m_Panel->GetScale()), scrolling);
    }

    std::shared_ptr<PanelTextBlock> Menu::AddTextBlock(TextProvider provider, bool scrolling)
    {
        return Add(std::make_shared<PanelTextBlock>(GetApplication(), std::move(provider), m_Panel->GetScale()),
                   scrolling);
    }

    // Unlike Add, this always appends to the panel after whatever it holds, and returns nothing.
    void Menu::AddToPanel(std::shared_ptr<ZUI::UIElement> element) { m_Panel->GetContent().push_back(std::move(element)); }
}
