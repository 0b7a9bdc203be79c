/*
 * Packed vertex structures whose Format constants are VertexFormat bit sets. The static_asserts at
 * the end check each structure's size and Format value at compile time, so padding or a changed
 * bit set fails the build instead of misreading buffer data.
 */
#pragma once
#include "ZRenderer/VertexFormat.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <cstdint>

namespace ZRenderer
{
    // Interleaved, packed vertex structures. Each names the VertexFormat a
    // typed buffer of it is created with; the fields follow the format's
    // attributes in ascending bit order.

    struct VertexPos
    {
        static constexpr uint32_t Format = VertexFormat::Position2;
        b2Vec2 position;
    };

    struct VertexPosCol
    {
        static constexpr uint32_t Format = VertexFormat::Position2 | VertexFormat::Colour;
        b2Vec2 position;
        // The asserts require this colour to take 4 bytes, one unsigned byte per channel.
        ZUtil::Colour<unsigned char> colour;
    };

    struct VertexPosUvs
    {
        static constexpr uint32_t Format = VertexFormat::Position2 | VertexFormat::TexCoords;
        b2Vec2 position;
        b2Vec2 uv;
    };

    struct VertexPosUvsCol
    {
        static constexpr uint32_t Format = VertexFormat::Position2 | VertexFormat::TexCoords | VertexFormat::Colour;
        b2Vec2 position;
        b2Vec2 uv;
        ZUtil::Colour<unsigned char> colour;
    };

    // Four sets of texture coordinates: "TexCoords" to "TexCoords4".
    struct VertexPosUvs4
    {
        static constexpr uint32_t Format = VertexFormat::Position2 | VertexFormat::TexCoords |
                                           VertexFormat::TexCoords2 | VertexFormat::TexCoords3 |
                                           VertexFormat::TexCoords4;
        b2Vec2 position;
        // uv[0] to uv[3] follow the bits 4, 8, 16 and 32, that is TexCoords to TexCoords4.
        b2Vec2 uv[4];
    };

    struct VertexPos3Col
    {
        static constexpr uint32_t Format = VertexFormat::Position3 | VertexFormat::Colour;
        b2Vec3 position;
        ZUtil::Colour<unsigned char> colour;
    };

    struct VertexPos3Uvs
    {
        static constexpr uint32_t Format = VertexFormat::Position3 | VertexFormat::TexCoords;
        b2Vec3 position;
        b2Vec2 uv;
    };

    struct VertexPos3UvsCol
    {
        static constexpr uint32_t Format = VertexFormat::Position3 | VertexFormat::TexCoords | VertexFormat::Colour;
        b2Vec3 position;
        b2Vec2 uv;
        ZUtil::Colour<unsigned char> colour;
    };

    // Sizes follow from 8 bytes for b2Vec2, 12 for b2Vec3 and 4 for the colour: VertexPosUvsCol is
    // 8 + 8 + 4 = 20 bytes with Format 1 + 4 + 64 = 69.
    static_assert(sizeof(VertexPos) == 8 && VertexPos::Format == 1, "");
    static_assert(sizeof(VertexPosCol) == 12 && VertexPosCol::Format == 65, "");
    static_assert(sizeof(VertexPosUvs) == 16 && VertexPosUvs::Format == 5, "");
    static_assert(sizeof(VertexPosUvsCol) == 20 && VertexPosUvsCol::Format == 69, "");
    // 8 + 4 × 8 = 40 bytes; 1 + 4 + 8 + 16 + 32 = 61.
    static_assert(sizeof(VertexPosUvs4) == 40 && VertexPosUvs4::Format == 61, "");
    static_assert(sizeof(VertexPos3Col) == 16 && VertexPos3Col::Format == 66, "");
    static_assert(sizeof(VertexPos3Uvs) == 20 && VertexPos3Uvs::Format == 6, "");
    // 12 + 8 + 4 = 24 bytes; 2 + 4 + 64 = 70.
    static_assert(sizeof(VertexPos3UvsCol) == 24 && VertexPos3UvsCol::Format == 70, "");
}
