/*
 * Throws BadLexicalCast out of line for the LexicalCast templates.
 */
#include "ZUtil/LexicalCast.h"

namespace ZUtil
{
    void ThrowBadLexicalCast()
    {
        throw BadLexicalCast();
    }
}
