#pragma once
#include "ZRenderer/IRenderNodeDelegate.h"

#include <functional>

namespace ZRenderer
{
    // A delegate that calls a function; it draws nothing while the function
    // is empty.
    class RenderNodeFunctionDelegate : public IRenderNodeDelegate
    {
    public:
        using Function = std::function<void(IRenderer&)>;

        RenderNodeFunctionDelegate() = default;
        explicit RenderNodeFunctionDelegate(Function function) : m_Function(std::move(function)) {}

        void SetFunction(Function function) { m_Function = std::move(function); }
        void Render(IRenderer& renderer) override;

    private:
        Function m_Function;
    };
}
