/*
 * Records a sampler's texture on the renderer for its unit, skipping samplers the program lacks;
 * unlike other parameters, repeated values are sent again.
 */
#include "ZRenderer/OpenGLES2/StandardMaterialScriptParameter.h"

#include "ZRenderer/OpenGLES2/Renderer.h"

namespace ZRenderer::OpenGLES2
{
    void StandardMaterialScriptParameter<TextureValue>::Upload(Renderer& renderer, TextureValue value)
    {
        if (m_Location < 0)
            return;
        if (value != nullptr)
            renderer.SetUnitTexture(static_cast<uint32_t>(m_Unit), value);
        else
            renderer.ResetUnitTexture(static_cast<uint32_t>(m_Unit));
    }
}
