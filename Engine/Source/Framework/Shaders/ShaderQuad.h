#pragma once
// The quad the screen shader behaviours draw an object with: a material built
// from a script below Media/Shaders and a four-vertex buffer in client memory
// (refilled at every draw). A script that is missing or does not build gives
// neither, and one level-3 line naming it and the object.
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/VertexTypes.h"

#include <memory>
#include <string>

namespace ZEngine
{
    class Application;
}
namespace ZRenderer
{
    class IRendererFactory;
}

namespace App
{
    struct ShaderQuad
    {
        std::unique_ptr<ZRenderer::IStandardMaterial>& material;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs4>>& buffer;

        // True when both exist.
        bool Create(ZEngine::Application* application, ZRenderer::IRendererFactory* factory,
                    const std::string& scriptName, const std::string& objectName);
    };
}
