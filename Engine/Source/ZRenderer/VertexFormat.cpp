#include "ZRenderer/VertexFormat.h"

namespace ZRenderer
{
    const char* GetVertexAttributeName(uint32_t bit)
    {
        // Either position bit names the position, whatever else is set: a
        // whole format asked by mistake still finds its position attribute.
        if (bit & (VertexFormat::Position2 | VertexFormat::Position3))
            return PositionAttributeName;
        switch (bit)
        {
        case VertexFormat::TexCoords: return TexCoordsAttributeName;
        case VertexFormat::TexCoords2: return TexCoords2AttributeName;
        case VertexFormat::TexCoords3: return TexCoords3AttributeName;
        case VertexFormat::TexCoords4: return TexCoords4AttributeName;
        case VertexFormat::Colour: return ColourAttributeName;
        default: return "";
        }
    }
}
