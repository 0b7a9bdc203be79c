/*
 * Returns one shared default-constructed glyph, built on first call.
 */
#include "ZEngine/Text/Glyph.h"

namespace ZEngine
{
    const Glyph& Glyph::Empty()
    {
        static const Glyph empty;
        return empty;
    }
}
