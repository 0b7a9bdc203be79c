#pragma once
#include <unordered_map>

namespace ZRenderer
{
    class ITexture2D;
}

namespace ZEngine
{
    // Which glyph atlas pages labels are drawing from. A page that no label
    // holds may be given back when the atlas reaches its budget. Labels share
    // this ledger with the atlas (not the atlas itself), so a label that
    // outlives the atlas at shut-down still lets go of its pages safely.
    class GlyphPageHolds
    {
    public:
        void Hold(const ZRenderer::ITexture2D* page);
        void Release(const ZRenderer::ITexture2D* page);
        bool IsHeld(const ZRenderer::ITexture2D* page) const { return m_Counts.count(page) != 0; }

        // Changes whenever room may have come free in the atlas (a page lost
        // its last holder or was given back), so glyphs that found no room
        // know when trying again can succeed.
        unsigned GetRoomSerial() const { return m_RoomSerial; }
        void NoteRoom() { ++m_RoomSerial; }

    private:
        std::unordered_map<const ZRenderer::ITexture2D*, unsigned> m_Counts;
        unsigned m_RoomSerial = 0;
    };
}
