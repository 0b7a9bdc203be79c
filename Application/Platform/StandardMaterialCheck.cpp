/*
 * Reports, as a sentence naming the shader file, when the OpenGL ES 2 renderer factory lacks a
 * built standard material script. Both its batchable and its plain script are checked.
 */
#include "Platform/StandardMaterialCheck.h"

#include "ZEngine/Application.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"

namespace Fenmoor::Platform
{
    std::string StandardMaterialProblem(const ZEngine::Application& application)
    {
        const auto* factory =
            dynamic_cast<const ZRenderer::OpenGLES2::RendererFactory*>(application.GetRendererFactory());
        // A renderer factory of another kind, or none at all, is not checked here, and no problem
        // is reported for it.
        if (!factory)
            return std::string();
        // A script counts as failed when it is missing or its program name is 0, GL's name for no
        // program. Either failure gives the same message.
        for (const ZRenderer::OpenGLES2::StandardMaterialScript* script :
             {factory->GetBatchableScript(), factory->GetPlainScript()})
            if (!script || script->GetProgram() == 0)
                return "The standard material script " +
                       (application.GetResourceDirectory() / "Media" / "Shaders" / "StandardMaterialScript.shader")
                           .string() +
                       " cannot be built (the log says why); the game cannot draw.";
        return std::string();
    }
}
