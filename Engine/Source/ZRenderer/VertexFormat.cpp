#include "ZRenderer/VertexFormat.h"

namespace ZRenderer
{
    const char* GetVertexAttributeName(uint32_t bit)
    {
        switch (bit)
        {
        case VertexFormat::Position2:
        case VertexFormat::Position3:
        case VertexFormat::Position2 | VertexFormat::Position3:
            return PositionAttributeName;
        case VertexFormat::TexCoords: return TexCoordsAttributeName;
        case VertexFormat::TexCoords2: return TexCoords2AttributeName;
        case VertexFormat::TexCoords3: return TexCoords3AttributeName;
        case VertexFormat::TexCoords4: return TexCoords4AttributeName;
        case VertexFormat::Colour: return ColourAttributeName;
        default: return "";
        }
    }
}
