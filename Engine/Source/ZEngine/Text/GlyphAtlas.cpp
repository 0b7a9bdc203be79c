#include "ZEngine/Text/GlyphAtlas.h"

#include "ZEngine/Text/GlyphAtlasPage.h"
#include "ZEngine/Text/GlyphBitmap.h"
#include "ZLog/Log.h"

#include <string>

namespace ZEngine
{
    GlyphAtlas::GlyphAtlas(ITextServices* application) : m_Application(application) {}

    GlyphAtlas::~GlyphAtlas() = default;

    bool GlyphAtlas::Insert(const GlyphBitmap& bitmap, ZRenderer::ITexture2D*& texture, float (&rect)[4])
    {
        for (auto it = m_Pages.rbegin(); it != m_Pages.rend(); ++it)
        {
            if ((*it)->Insert(bitmap, rect))
            {
                texture = (*it)->GetTexture();
                return true;
            }
        }
        auto page = std::make_unique<GlyphAtlasPage>(m_Application, PageSize, PageSize);
        const bool placed = page->Insert(bitmap, rect);
        if (!placed)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "GlyphAtlas",
                                            "A glyph of " + std::to_string(bitmap.width) + " x " +
                                                std::to_string(bitmap.rows) + " pixels is larger than an atlas page");
        texture = page->GetTexture();
        m_Pages.push_back(std::move(page));
        return placed;
    }

    ZRenderer::ITexture2D* GlyphAtlas::GetPageTexture(std::size_t index) const
    {
        return index < m_Pages.size() ? m_Pages[index]->GetTexture() : nullptr;
    }
}
