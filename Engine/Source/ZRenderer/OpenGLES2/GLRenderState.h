#pragma once
#include <cstdint>

namespace ZRenderer::OpenGLES2
{
    // The GL render state a draw wants (filled by the material's apply step)
    // or that GL is believed to hold (the renderer's current record). GL
    // enumerations are stored as plain values. Apart from the blend factors,
    // which count only while blending is on, the defaults are OpenGL's own
    // initial state, so a fresh record describes a fresh context.
    struct GLRenderState
    {
        uint32_t blendSourceFactor = 0;
        uint32_t blendDestinationFactor = 0;
        bool depthWrite = true;
        uint32_t depthFunc = 0x0201; // GL_LESS
        float lineWidth = 1.0f;
        bool blend = false;
        bool cullFace = false;
        bool depthTest = false;
        bool dither = true;
        bool polygonOffsetFill = false;
        bool sampleAlphaToCoverage = false;
        bool sampleCoverage = false;
        bool stencilTest = false;
    };
}
