#pragma once
#include "ZEngine/Text/Label.h"
#include "ZRenderer/IBuffer.h"

#include <memory>

namespace ZRenderer
{
    class IDrawCall;
    class IMaterial;
    struct VertexPosUvsCol;
}

namespace ZEngine
{
    // The characters of a label that lie on one atlas page: one quad each,
    // drawn by one draw call; with the drop shadow the same quads drawn again
    // in one colour, with the stroke sixteen offset copies of every quad.
    struct Label::GlyphMesh
    {
        unsigned quadCount = 0;

        // Declared before the draw calls and materials that use them, so
        // those are destroyed first.
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvsCol>> vertices;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>> strokeVertices;
        std::unique_ptr<ZRenderer::IMaterial> material;
        std::unique_ptr<ZRenderer::IMaterial> shadowMaterial;
        std::unique_ptr<ZRenderer::IMaterial> strokeMaterial;
        std::unique_ptr<ZRenderer::IDrawCall> drawCall;
        std::unique_ptr<ZRenderer::IDrawCall> shadowDrawCall;
        std::unique_ptr<ZRenderer::IDrawCall> strokeDrawCall;

        bool locked = false;
        ZRenderer::BufferWriteView positions, texCoords, colours;
        ZRenderer::BufferWriteView strokePositions, strokeTexCoords;

        GlyphMesh();
        ~GlyphMesh();
    };
}
