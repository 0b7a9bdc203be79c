/*
 * Counts, per atlas page texture, how many holds are open; the last release of a page removes it
 * and advances the room serial.
 */
#include "ZEngine/Text/GlyphPageHolds.h"

namespace ZEngine
{
    void GlyphPageHolds::Hold(const ZRenderer::ITexture2D* page)
    {
        // Null pages, glyphs without a bitmap, are never counted.
        if (page)
            ++m_Counts[page];
    }

    void GlyphPageHolds::Release(const ZRenderer::ITexture2D* page)
    {
        auto it = m_Counts.find(page);
        // Releasing a page that holds no count is ignored.
        if (it == m_Counts.end())
            return;
        if (--it->second == 0)
        {
            m_Counts.erase(it);
            NoteRoom();
        }
    }
}
