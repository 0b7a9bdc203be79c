/*
 * Builds a vertex attribute list from a VertexFormat bit mask by walking a fixed table that pairs
 * each bit with its attribute type.
 */
#include "ZRenderer/MakeVertexAttributes.h"

#include "ZRenderer/VertexFormat.h"

namespace ZRenderer
{
    void MakeVertexAttributes(uint32_t format, BufferAttributeList& attributes)
    {
        static const struct
        {
            uint32_t bit;
            int32_t type;
        } kBits[] = {
            {VertexFormat::Position2, BufferAttributeType::Float2},
            {VertexFormat::Position3, BufferAttributeType::Float3},
            {VertexFormat::TexCoords, BufferAttributeType::Float2},
            {VertexFormat::TexCoords2, BufferAttributeType::Float2},
            {VertexFormat::TexCoords3, BufferAttributeType::Float2},
            {VertexFormat::TexCoords4, BufferAttributeType::Float2},
            {VertexFormat::Colour, BufferAttributeType::Colour},
        };
        for (const auto& entry : kBits)
        {
            if ((format & entry.bit) == 0)
                continue;
            // The index is the list size before the push, so entries already in the list shift the
            // numbering: with two present, a format of Position3 | Colour gets indices 2 and 3.
            const auto index = static_cast<int32_t>(attributes.size());
            attributes.push_back(std::make_unique<BufferAttribute>(GetVertexAttributeName(entry.bit), index, entry.type));
        }
    }
}
