#pragma once
#include "ZUI/StandardUIWidget.h"

#include <functional>
#include <memory>
#include <string>

namespace ZEngine
{
    class TextBlock;
}

namespace ZUI
{
    // Wrapped text through an owned ZEngine::TextBlock (which may be
    // absent), wrapped to the width the element is granted. Its desired size
    // is the block's current wrap width and height, so a parent that
    // measures before the first update sees the block's initial wrap width
    // and afterwards the width it granted. A text provider, when set, is
    // asked on every update.
    class UITextBlock : public StandardUIWidget
    {
    public:
        using TextProvider = std::function<std::string()>;

        explicit UITextBlock(std::unique_ptr<ZEngine::TextBlock> block);
        ~UITextBlock() override;

        void Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;
        void GetDesiredSize(float& width, float& height) const override;

        ZEngine::TextBlock* GetTextBlock() const { return m_Block.get(); }
        // With a block, the text is taken from the provider at once.
        void SetTextProvider(TextProvider provider);

    private:
        std::unique_ptr<ZEngine::TextBlock> m_Block;
        TextProvider m_TextProvider;
    };
}
