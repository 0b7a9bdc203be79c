#pragma once
// The one-quad draw of a drawing component: a four-vertex buffer in client
// memory (refilled at every draw and read back by the batcher, so no GL
// upload per quad), a batchable standard material and a quads draw call over
// the two. Without a renderer (tools, tests without GL) all three stay null.
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/VertexTypes.h"

#include <memory>

namespace ZRenderer
{
    class IRenderer;
    class IRendererFactory;
}

namespace App
{
    struct QuadDraw
    {
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>>& buffer;
        std::unique_ptr<ZRenderer::IStandardMaterial>& material;
        std::unique_ptr<ZRenderer::IDrawCall>& drawCall;

        void Create(ZRenderer::IRendererFactory* factory, ZRenderer::IRenderer* renderer);
    };
}
