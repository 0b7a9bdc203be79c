#pragma once
#include <vector>

#include "ZRenderer/OpenGLES2/TextureFileFormat.h"

namespace ZUtil
{
    class BinaryReader;
}

namespace ZRenderer::OpenGLES2
{
    // One texture file read whole and checked, ready for upload. Reading
    // everything before any GL object exists means a damaged file costs
    // nothing but the exception.
    struct TextureFile
    {
        TextureFileFormat::Header header;
        std::vector<std::vector<char>> levels; // header.levelCount byte blocks

        // Reads signature, header and every level from the reader's current
        // position. Throws ZUtil::InvalidDataException for a foreign
        // signature ("Supplied file is not a texture for this platform."), a
        // raw pixel layout of unknown size or a raw level with fewer bytes
        // than its size needs, and the reader's own exceptions for a stream
        // that ends early or a level byte count of 0.
        static TextureFile Read(ZUtil::BinaryReader& reader);
    };
}
