#pragma once
#include "ZUI/UIStack.h"

#include <memory>
#include <string>

namespace ZEngine
{
    class Application;
}

namespace ZUI
{
    class UILabel;
}

namespace App
{
    // A panel's title: one line in the kit's font at scale x 16 pixels, at
    // the bottom left of its area.
    class PanelHeading : public ZUI::UIStack
    {
    public:
        PanelHeading(ZEngine::Application* application, const std::string& text, float scale);
        ~PanelHeading() override;

        const std::shared_ptr<ZUI::UILabel>& GetLabelElement() const { return m_Label; }

    private:
        std::shared_ptr<ZUI::UILabel> m_Label;
    };
}
