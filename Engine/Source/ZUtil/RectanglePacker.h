#pragma once
#include <cstdint>

namespace ZUtil
{
    // Places rectangles one after another into a fixed area, in rows from the
    // top left. It only moves forward: nothing placed is remembered or freed,
    // and a closed row is never revisited.
    class RectanglePacker
    {
    public:
        RectanglePacker(int32_t width, int32_t height);

        // True with the top-left corner of a place for a w x h rectangle;
        // false when it does not fit.
        bool Pack(int32_t w, int32_t h, int32_t& x, int32_t& y);

    private:
        int32_t m_Width;
        int32_t m_Height;
        int32_t m_RowTop = 0;
        int32_t m_RowHeight = 0;
        int32_t m_CursorX = 0;
    };
}
