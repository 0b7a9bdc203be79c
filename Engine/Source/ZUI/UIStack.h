#pragma once
#include "ZUI/StandardUIElement.h"

#include <memory>
#include <vector>

namespace ZUI
{
    // Children layered on one rectangle, later ones drawn on top. Events go
    // to the topmost child first (last to first), then to the stack's own
    // handling; a cancelled pointer is not passed on. Slots may be empty.
    class UIStack : public StandardUIElement
    {
    public:
        void Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;
        // Padding and the largest child on each axis.
        void GetDesiredSize(float& width, float& height) const override;
        void OnPointerDown(float x, float y, bool& handled) override;
        void OnPointerUp(float x, float y, bool& handled) override;
        void OnPointerMove(float x, float y, bool& handled) override;
        void OnScroll(float delta, bool& handled) override;

        std::vector<std::shared_ptr<UIElement>>& GetChildren() { return m_Children; }
        const std::vector<std::shared_ptr<UIElement>>& GetChildren() const { return m_Children; }

    private:
        std::vector<std::shared_ptr<UIElement>> m_Children;
    };
}
