/*
 * Writes the single log warning for a text whose glyphs found no atlas room: the text as
 * DescribeText names it, the page budget and page size, and how many characters go undrawn, with
 * the verb made singular for exactly one character.
 */
#include "ZEngine/Text/GlyphRoomWarning.h"

#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/TextCutWarning.h"
#include "ZLog/Log.h"

namespace ZEngine
{
    void WarnGlyphsWithoutRoom(const char* tag, const std::string& owner, std::string_view text, std::size_t missing,
                               std::size_t pageBudget)
    {
        const std::string subject = DescribeText(owner, text);
        const std::string size = std::to_string(GlyphAtlas::PageSize);
        ZLog::Log::GetInstance()->Write(
            ZLog::LOG_WARNING, tag,
            subject + " needs more glyph bitmaps than the glyph atlas holds (" + std::to_string(pageBudget) +
                " pages of " + size + " x " + size + "): " + std::to_string(missing) +
                (missing == 1 ? " character is" : " characters are") +
                " not drawn until texts in use give room back; a smaller font size or fewer distinct characters fit");
    }
}
