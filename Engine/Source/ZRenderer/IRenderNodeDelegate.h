#pragma once

namespace ZRenderer
{
    class IRenderer;

    // What draws a render node.
    class IRenderNodeDelegate
    {
    public:
        virtual ~IRenderNodeDelegate() = default;
        virtual void Render(IRenderer& renderer) = 0;
    };
}
