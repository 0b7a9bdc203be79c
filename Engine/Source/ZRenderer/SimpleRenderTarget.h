#pragma once
#include "ZRenderer/IRenderBuffer.h"
#include "ZRenderer/IRenderTarget.h"

namespace ZRenderer
{
    // A pair of render buffers, colour and depth, neither owned. Without a
    // colour buffer the target reports a size of 0 by 0.
    class SimpleRenderTarget : public IRenderTarget
    {
    public:
        SimpleRenderTarget(IRenderBuffer* colour, IRenderBuffer* depth) : m_Colour(colour), m_Depth(depth) {}

        int32_t GetWidth() const override { return m_Colour != nullptr ? m_Colour->GetWidth() : 0; }
        int32_t GetHeight() const override { return m_Colour != nullptr ? m_Colour->GetHeight() : 0; }
        IRenderBuffer* GetColourBuffer() const override { return m_Colour; }
        void SetColourBuffer(IRenderBuffer* buffer) override { m_Colour = buffer; }
        IRenderBuffer* GetDepthBuffer() const override { return m_Depth; }
        void SetDepthBuffer(IRenderBuffer* buffer) override { m_Depth = buffer; }

    private:
        IRenderBuffer* m_Colour;
        IRenderBuffer* m_Depth;
    };
}
