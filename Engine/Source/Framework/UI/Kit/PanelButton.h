#pragma once
#include "ZUI/UIStack.h"

#include <functional>
#include <memory>
#include <string>

namespace ZEngine
{
    class Application;
    class Font;
}

namespace ZUI
{
    class UILabel;
}

namespace App
{
    class UIOutline;

    // An outlined one-line text button of the panel kit. With an action its
    // text is white and its outline half-transparent white; the outline
    // lights up while the held pointer is over the pressed button, and the
    // action runs when the pointer is released over it. Without an action
    // the text is grey and the button lets every pointer event pass to the
    // elements behind it.
    class PanelButton : public ZUI::UIStack
    {
    public:
        using ClickAction = std::function<void()>;
        using TextProvider = std::function<std::string()>;

        // Text in the kit's font at scale x 9 pixels.
        PanelButton(ZEngine::Application* application, const std::string& text, ClickAction action, float scale);
        PanelButton(ZEngine::Application* application, TextProvider provider, ClickAction action, float scale);
        // With a font of the caller's (null: no text).
        PanelButton(ZEngine::Application* application, std::shared_ptr<ZEngine::Font> font, const std::string& text,
                    ClickAction action, float scale);
        PanelButton(ZEngine::Application* application, std::shared_ptr<ZEngine::Font> font, TextProvider provider,
                    ClickAction action, float scale);
        ~PanelButton() override;

        void SetOnClick(ClickAction action);
        // Where the text sits across the button (0 left, 0.5 centred, 1 right).
        void SetAlignX(float align);

        const std::shared_ptr<UIOutline>& GetOutline() const { return m_Outline; }
        const std::shared_ptr<ZUI::UILabel>& GetLabelElement() const { return m_Label; }
        bool HasAction() const { return static_cast<bool>(m_OnClick); }

        bool OnPress(float x, float y) override;
        bool OnRelease(float x, float y) override;
        bool OnPressCancel(float x, float y) override;
        bool OnClick(float x, float y) override;
        bool OnHoverEnter(float x, float y) override;
        bool OnHoverLeave(float x, float y) override;

    private:
        void Build(ZEngine::Application* application, std::shared_ptr<ZEngine::Font> font, float scale);

        ClickAction m_OnClick;
        std::shared_ptr<UIOutline> m_Outline;
        std::shared_ptr<ZUI::UILabel> m_Label;
    };
}
