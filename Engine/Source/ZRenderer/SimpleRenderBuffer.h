/*
 * Keeps five integers describing a render buffer, returned by the interface getters and replaced
 * only through the setters; nothing is checked or converted.
 */
#pragma once
#include "ZRenderer/IRenderBuffer.h"

namespace ZRenderer
{
    // The description of one render buffer; what its values mean is up to
    // the renderer that makes and reads them.
    class SimpleRenderBuffer : public IRenderBuffer
    {
    public:
        // Values are stored as given, zero or negative ones included.
        SimpleRenderBuffer(int32_t kind, int32_t width, int32_t height, int32_t depthFormat, int32_t colourFormat)
            : m_Kind(kind), m_Width(width), m_Height(height), m_DepthFormat(depthFormat), m_ColourFormat(colourFormat)
        {
        }

        int32_t GetKind() const override { return m_Kind; }
        int32_t GetWidth() const override { return m_Width; }
        int32_t GetHeight() const override { return m_Height; }
        int32_t GetDepthFormat() const override { return m_DepthFormat; }
        int32_t GetColourFormat() const override { return m_ColourFormat; }

        // A render target reads its size from its colour buffer on every call, so SetWidth and
        // SetHeight take effect at the target's next query.
        void SetKind(int32_t kind) { m_Kind = kind; }
        void SetWidth(int32_t width) { m_Width = width; }
        void SetHeight(int32_t height) { m_Height = height; }
        void SetDepthFormat(int32_t format) { m_DepthFormat = format; }
        void SetColourFormat(int32_t format) { m_ColourFormat = format; }

    private:
        int32_t m_Kind;
        int32_t m_Width;
        int32_t m_Height;
        int32_t m_DepthFormat;
        int32_t m_ColourFormat;
    };
}
