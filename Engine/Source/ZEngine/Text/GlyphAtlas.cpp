#include "ZEngine/Text/GlyphAtlas.h"

#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/GlyphAtlasPage.h"
#include "ZEngine/Text/GlyphBitmap.h"
#include "ZEngine/Text/GlyphPageHolds.h"

#include <algorithm>

namespace ZEngine
{
    GlyphAtlas::GlyphAtlas(ITextServices* application, std::size_t pageBudget)
        : m_Application(application), m_PageBudget(std::max<std::size_t>(pageBudget, 1)),
          m_Holds(std::make_shared<GlyphPageHolds>())
    {
    }

    GlyphAtlas::~GlyphAtlas() = default;

    bool GlyphAtlas::Insert(const GlyphBitmap& bitmap, ZRenderer::ITexture2D*& texture, float (&rect)[4])
    {
        return Place(bitmap, texture, rect) == GlyphPlacement::Placed;
    }

    GlyphPlacement GlyphAtlas::Place(const GlyphBitmap& bitmap, ZRenderer::ITexture2D*& texture, float (&rect)[4])
    {
        for (auto it = m_Pages.rbegin(); it != m_Pages.rend(); ++it)
        {
            if (it->page->Insert(bitmap, rect))
            {
                texture = it->page->GetTexture();
                it->lastUse = ++m_Clock;
                return GlyphPlacement::Placed;
            }
        }

        // Not reported here: a font reports its glyphs that are too large
        // once, not once for each.
        const bool tooLarge = !GlyphAtlasPage::Fits(bitmap, PageSize, PageSize);
        // A page is opened even for a bitmap that no page could hold: it takes
        // the glyphs that follow. Nothing is given back for such a bitmap.
        if (m_Pages.size() >= m_PageBudget && (tooLarge || !GiveBackOnePage()))
        {
            texture = nullptr;
            return tooLarge ? GlyphPlacement::TooLarge : GlyphPlacement::NoRoom;
        }

        Entry entry;
        entry.page = std::make_unique<GlyphAtlasPage>(m_Application, PageSize, PageSize);
        entry.lastUse = ++m_Clock;
        const bool placed = entry.page->Insert(bitmap, rect);
        texture = entry.page->GetTexture();
        m_Pages.push_back(std::move(entry));
        if (placed)
            return GlyphPlacement::Placed;
        return tooLarge ? GlyphPlacement::TooLarge : GlyphPlacement::NoRoom;
    }

    bool GlyphAtlas::GiveBackOnePage()
    {
        // The page used longest ago among those no label draws from and the
        // layout under way has not touched.
        std::size_t victim = m_Pages.size();
        for (std::size_t i = 0; i < m_Pages.size(); ++i)
        {
            const Entry& e = m_Pages[i];
            if (m_PassDepth > 0 && e.lastUse > m_PassStart)
                continue;
            if (m_Holds->IsHeld(e.page->GetTexture()))
                continue;
            if (victim == m_Pages.size() || e.lastUse < m_Pages[victim].lastUse)
                victim = i;
        }
        if (victim == m_Pages.size())
            return false;

        // Fonts drop their records of the page's glyphs before the texture goes.
        Font::ForgetAtlasPage(m_Pages[victim].page->GetTexture());
        m_Pages.erase(m_Pages.begin() + static_cast<std::ptrdiff_t>(victim));
        m_Holds->NoteRoom();
        return true;
    }

    bool GlyphAtlas::MayHaveRoom() const
    {
        if (m_Pages.size() < m_PageBudget)
            return true;
        return std::any_of(m_Pages.begin(), m_Pages.end(),
                           [this](const Entry& e) { return !m_Holds->IsHeld(e.page->GetTexture()); });
    }

    void GlyphAtlas::Touch(const ZRenderer::ITexture2D* page)
    {
        // Text is mostly on one page: the last page touched is checked first.
        if (m_LastTouched < m_Pages.size() && m_Pages[m_LastTouched].page->GetTexture() == page)
        {
            m_Pages[m_LastTouched].lastUse = ++m_Clock;
            return;
        }
        for (std::size_t i = 0; i < m_Pages.size(); ++i)
        {
            if (m_Pages[i].page->GetTexture() == page)
            {
                m_Pages[i].lastUse = ++m_Clock;
                m_LastTouched = i;
                return;
            }
        }
    }

    unsigned GlyphAtlas::GetRoomSerial() const { return m_Holds->GetRoomSerial(); }

    GlyphAtlas::LayoutPass::LayoutPass(GlyphAtlas* atlas) : m_Atlas(atlas)
    {
        if (m_Atlas && m_Atlas->m_PassDepth++ == 0)
            m_Atlas->m_PassStart = m_Atlas->m_Clock;
    }

    GlyphAtlas::LayoutPass::~LayoutPass()
    {
        if (m_Atlas)
            --m_Atlas->m_PassDepth;
    }

    ZRenderer::ITexture2D* GlyphAtlas::GetPageTexture(std::size_t index) const
    {
        return index < m_Pages.size() ? m_Pages[index].page->GetTexture() : nullptr;
    }
}
