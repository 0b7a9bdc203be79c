#pragma once
#include "ZUI/StandardUIWidget.h"

#include <functional>
#include <memory>
#include <string>

namespace ZEngine
{
    class Label;
}

namespace ZUI
{
    // One line of text through an owned ZEngine::Label (which may be absent:
    // the element then desires only its padding and draws nothing). The
    // label is placed at the alignment point of the padded rectangle; the
    // label's own anchor decides where its box lies around that point. A
    // text provider, when set, is asked on every update.
    class UILabel : public StandardUIWidget
    {
    public:
        using TextProvider = std::function<std::string()>;

        explicit UILabel(std::unique_ptr<ZEngine::Label> label);
        // Takes ownership of the label.
        explicit UILabel(ZEngine::Label* label);
        ~UILabel() override;

        void Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;
        // The laid-out label's size with the padding on both sides.
        void GetDesiredSize(float& width, float& height) const override;

        ZEngine::Label* GetLabel() const { return m_Label.get(); }
        // With a label, the text is taken from the provider at once.
        void SetTextProvider(TextProvider provider);

    private:
        std::unique_ptr<ZEngine::Label> m_Label;
        TextProvider m_TextProvider;
    };
}
