#pragma once
#include "ZUI/UIStack.h"

#include <memory>
#include <string>
#include <vector>

namespace ZEngine
{
    class Application;
}

namespace ZUI
{
    class LinearUIContainer;
}

namespace App
{
    class PanelBackground;

    // A dark translucent panel with a soft edge holding a column of entries,
    // top to bottom: the optional heading, then whatever is appended to the
    // content. Every size in it is a multiple of the scale.
    class Panel : public ZUI::UIStack
    {
    public:
        Panel(ZEngine::Application* application, const std::string& heading, float scale);
        Panel(ZEngine::Application* application, float scale);
        ~Panel() override;

        float GetScale() const { return m_Scale; }
        ZEngine::Application* GetApplication() const { return m_Application; }
        // The column's entries; callers append to it.
        std::vector<std::shared_ptr<ZUI::UIElement>>& GetContent();
        const std::vector<std::shared_ptr<ZUI::UIElement>>& GetContent() const;
        const std::shared_ptr<ZUI::LinearUIContainer>& GetColumn() const { return m_Column; }
        const std::shared_ptr<PanelBackground>& GetBackground() const { return m_Background; }

    private:
        ZEngine::Application* m_Application;
        float m_Scale;
        std::shared_ptr<ZUI::LinearUIContainer> m_Column;
        std::shared_ptr<PanelBackground> m_Background;
    };
}
