/*
 * Stacks two children, a translucent background and then a vertical column, and optionally makes a
 * heading the column's first entry. Content appended through GetContent goes into the column.
 */
#include "Framework/UI/Kit/Panel.h"

#include "Framework/UI/Kit/PanelBackground.h"
#include "Framework/UI/Kit/PanelHeading.h"
#include "ZEngine/Application.h"
#include "ZUI/LinearUIContainer.h"

namespace App
{
    Panel::Panel(ZEngine::Application* application, float scale) : m_Application(application), m_Scale(scale)
    {
        m_Column = std::make_shared<ZUI::LinearUIContainer>();
        m_Column->SetOrientation(ZUI::LinearUIContainer::Vertical);
        // At scale 2 the column has 10 units of padding and 10 units between entries.
        m_Column->SetPadding(scale * 5.0f);
        m_Column->SetSpacing(scale * 5.0f);
        // Without an application the background gets a null renderer and never draws.
        m_Background = std::make_shared<PanelBackground>(application ? application->GetRenderer() : nullptr);
        // Black at 80% opacity replaces the background's opaque default.
        m_Background->SetColour(0.0f, 0.0f, 0.0f, 0.8f);
        GetChildren().push_back(m_Background);
        GetChildren().push_back(m_Column);
    }

    Panel::Panel(ZEngine::Application* application, const std::string& heading, float scale)
        : Panel(application, scale)
    {
        // The heading is the column's first entry because the delegated constructor leaves the
        // column empty.
        m_Column->GetChildren().push_back(std::make_shared<PanelHeading>(application, heading, scale));
    }

    Panel::~Panel() = default;

    std::vector<std::shared_ptr<ZUI::UIElement>>& Panel::GetContent() { return m_Column->GetChildren(); }

    const std::vector<std::shared_ptr<ZUI::UIElement>>& Panel::GetContent() const
    {
        // The cast selects the column's const GetChildren overload.
        return static_cast<const ZUI::LinearUIContainer&>(*m_Column).GetChildren();
    }
}
