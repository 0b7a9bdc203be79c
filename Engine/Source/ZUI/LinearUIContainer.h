#pragma once
#include "ZUI/StandardUIElement.h"

#include <memory>
#include <vector>

namespace ZUI
{
    // A row or a column of children, each given its desired length along the
    // axis plus an equal share of what the container has beyond (or below)
    // its own desired length, and the container's whole content breadth
    // across it. A column puts its first child on top. Events go to the
    // children first to last, then to the container's own handling; a
    // cancelled pointer is not passed on. Empty child slots are skipped.
    class LinearUIContainer : public StandardUIElement
    {
    public:
        static constexpr int Horizontal = 0;
        static constexpr int Vertical = 1;

        void Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;
        void GetDesiredSize(float& width, float& height) const override;
        void OnPointerDown(float x, float y, bool& handled) override;
        void OnPointerUp(float x, float y, bool& handled) override;
        void OnPointerMove(float x, float y, bool& handled) override;
        void OnScroll(float delta, bool& handled) override;

        // Vertical, or any other value for horizontal.
        void SetOrientation(int orientation) { m_Orientation = orientation; }
        int GetOrientation() const { return m_Orientation; }
        void SetSpacing(float spacing) { m_Spacing = spacing; }
        float GetSpacing() const { return m_Spacing; }
        // Callers append to it.
        std::vector<std::shared_ptr<UIElement>>& GetChildren() { return m_Children; }
        const std::vector<std::shared_ptr<UIElement>>& GetChildren() const { return m_Children; }

    private:
        bool IsVertical() const { return m_Orientation == Vertical; }
        int CountChildren() const;

        float m_Spacing = 0.0f;
        int m_Orientation = Horizontal;
        std::vector<std::shared_ptr<UIElement>> m_Children;
    };
}
