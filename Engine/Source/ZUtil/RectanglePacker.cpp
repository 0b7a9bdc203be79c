#include "ZUtil/RectanglePacker.h"

#include <algorithm>

namespace ZUtil
{
    RectanglePacker::RectanglePacker(int32_t width, int32_t height) : m_Width(width), m_Height(height)
    {
    }

    bool RectanglePacker::Pack(int32_t w, int32_t h, int32_t& x, int32_t& y)
    {
        // A negative size would move the cursor backwards over placed rectangles.
        if (w < 0 || h < 0 || w > m_Width || h > m_Height)
            return false;

        // Sums in 64 bits: the fields stay within the area, but w and h come
        // from the caller.
        if (int64_t(m_CursorX) + w > m_Width)
        {
            m_RowTop += m_RowHeight;
            m_RowHeight = 0;
            m_CursorX = 0;
        }
        if (int64_t(m_RowTop) + h > m_Height)
            return false;

        x = m_CursorX;
        y = m_RowTop;
        m_CursorX += w;
        m_RowHeight = std::max(m_RowHeight, h);
        return true;
    }
}
