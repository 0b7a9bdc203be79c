#pragma once
#include <cstdint>

#include "ZRenderer/DepthTestFunc.h"
#include "ZRenderer/MaterialBlendFactor.h"

namespace ZRenderer::OpenGLES2
{
    // The GL blend factor of a material's factor; values outside the
    // enumeration are GL_ONE.
    uint32_t GLBlendFactorOf(MaterialBlendFactor::Enum factor);
    // The GL comparison of a material's depth function; values outside the
    // enumeration are GL_LESS.
    uint32_t GLDepthFuncOf(DepthTestFunc::Enum func);
}
