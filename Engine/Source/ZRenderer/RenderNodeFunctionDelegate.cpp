/*
 * Forwards Render to a stored function, doing nothing while it is empty.
 */
#include "ZRenderer/RenderNodeFunctionDelegate.h"

namespace ZRenderer
{
    void RenderNodeFunctionDelegate::Render(IRenderer& renderer)
    {
        if (m_Function)
            m_Function(renderer);
    }
}
