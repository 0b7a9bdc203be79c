#pragma once
#include "ZUI/UIStack.h"

#include <functional>
#include <memory>
#include <string>

namespace ZEngine
{
    class Application;
}

namespace ZUI
{
    class UITextBlock;
}

namespace App
{
    // Wrapped text in a panel, in the kit's font at scale x 9 pixels,
    // wrapped to the width the panel gives it.
    class PanelTextBlock : public ZUI::UIStack
    {
    public:
        using TextProvider = std::function<std::string()>;

        PanelTextBlock(ZEngine::Application* application, const std::string& text, float scale);
        PanelTextBlock(ZEngine::Application* application, TextProvider provider, float scale);
        ~PanelTextBlock() override;

        void SetText(const std::string& text);

        const std::shared_ptr<ZUI::UITextBlock>& GetTextElement() const { return m_Text; }

    private:
        void Build(ZEngine::Application* application, float scale);

        std::shared_ptr<ZUI::UITextBlock> m_Text;
    };
}
