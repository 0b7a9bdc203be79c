/*
 * Builds the material and vertex buffer for a screen shader quad and writes both into the caller's
 * pointers through the references ShaderQuad holds. The script is loaded through the application's
 * full-screen effects, and the buffer is made only once a material exists. Any failure leaves both
 * pointers empty after one error line.
 */
#include "Framework/Shaders/ShaderQuad.h"

#include "ZEngine/Application.h"
#include "ZLog/Log.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/FullScreenEffects.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZUtil/DataPath.h"

namespace App
{
    bool ShaderQuad::Create(ZEngine::Application* application, ZRenderer::IRendererFactory* factory,
                            const std::string& scriptName, const std::string& objectName)
    {
        ZRenderer::FullScreenEffects* effects = application->GetFullScreenEffects();
        ZRenderer::IMaterialScript* script = nullptr;
        if (effects && effects->LoadMaterialScript(scriptName, script))
        {
            std::unique_ptr<ZRenderer::IMaterial> created = factory->CreateStandardMaterial(script);
            // The factory's result keeps ownership until the cast succeeds, so a material of
            // another kind is freed when created goes out of scope.
            material.reset(dynamic_cast<ZRenderer::IStandardMaterial*>(created.get()));
            if (material)
                created.release();
        }
        if (material)
            buffer = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosUvs4>(ZRenderer::BufferFlags::ClientMemory, 4, 0);
        if (material && buffer)
            return true;
        // The sprite stays suppressed: the object is not drawn at all.
        ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "",
                                        objectName + ": the material script \"" + ZUtil::ShowDataName(scriptName) +
                                            "\" is missing or does not build; the object is not drawn");
        // Both are cleared, so the caller never keeps a material without a buffer.
        material.reset();
        buffer.reset();
        return false;
    }
}
