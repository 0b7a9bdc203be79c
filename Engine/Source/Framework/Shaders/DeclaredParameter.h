#pragma once
#include "ZRenderer/IMaterial.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"

#include <string>

namespace App
{
    // The material's parameter of that name when its script declares it as a
    // uniform the compiler kept; null otherwise. A plain lookup would make a
    // parameter without effect for any name, so behaviours ask this once, at
    // activation, and skip what is absent.
    template <class T>
    ZRenderer::IMaterialParameter<T>* FindDeclaredParameter(ZRenderer::IMaterial& material, const std::string& name)
    {
        const auto* script = dynamic_cast<const ZRenderer::OpenGLES2::StandardMaterialScript*>(material.GetScript());
        if (!script)
            return nullptr;
        const auto* parameter = script->FindParameter<T>(name);
        if (!parameter || parameter->GetLocation() < 0)
            return nullptr;
        return material.GetParameter<T>(name);
    }
}
