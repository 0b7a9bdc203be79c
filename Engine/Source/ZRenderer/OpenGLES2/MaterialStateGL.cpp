/*
 * Translates the material system's blend-factor and depth-function enumerations into the GL
 * constants that glBlendFunc and glDepthFunc take, one switch per enumeration, each ending in a
 * fallback branch.
 */
#include "ZRenderer/OpenGLES2/MaterialStateGL.h"

#include <epoxy/gl.h>

namespace ZRenderer::OpenGLES2
{
    uint32_t GLBlendFactorOf(MaterialBlendFactor::Enum factor)
    {
        switch (factor)
        {
        case MaterialBlendFactor::Zero: return GL_ZERO;
        case MaterialBlendFactor::SrcColour: return GL_SRC_COLOR;
        case MaterialBlendFactor::OneMinusSrcColour: return GL_ONE_MINUS_SRC_COLOR;
        case MaterialBlendFactor::DstColour: return GL_DST_COLOR;
        case MaterialBlendFactor::OneMinusDstColour: return GL_ONE_MINUS_DST_COLOR;
        case MaterialBlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case MaterialBlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case MaterialBlendFactor::DstAlpha: return GL_DST_ALPHA;
        case MaterialBlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        // MaterialBlendFactor::One has no case of its own and reaches GL_ONE through this branch.
        default: return GL_ONE;
        }
    }

    uint32_t GLDepthFuncOf(DepthTestFunc::Enum func)
    {
        switch (func)
        {
        case DepthTestFunc::LessEqual: return GL_LEQUAL;
        case DepthTestFunc::Greater: return GL_GREATER;
        case DepthTestFunc::GreaterEqual: return GL_GEQUAL;
        case DepthTestFunc::Never: return GL_NEVER;
        case DepthTestFunc::Always: return GL_ALWAYS;
        case DepthTestFunc::Equal: return GL_EQUAL;
        case DepthTestFunc::NotEqual: return GL_NOTEQUAL;
        // DepthTestFunc::Less likewise has no case of its own and reaches GL_LESS here.
        default: return GL_LESS;
        }
    }
}
