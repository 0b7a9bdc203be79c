#pragma once
#include <cstdint>
#include <string>

namespace ZRenderer::OpenGLES2
{
    // One stage of a script's program: GL shader type, compile status and
    // the shader (0 when it did not compile).
    struct ShaderStageRecord
    {
        uint32_t type = 0;
        int32_t status = 0;
        uint32_t shader = 0;
    };

    // The GL program built from a script text, 0 when the build failed.
    struct MaterialScriptProgram
    {
        ShaderStageRecord vertex;
        ShaderStageRecord fragment;
        int32_t linkStatus = 0;
        uint32_t program = 0;
    };

    // The lines compiled before a script's text for one stage (GL shader
    // type): version, the engine's defines ("Z_HAX" only when hax is set),
    // the stage's define and a #line that makes messages count the script's
    // own lines.
    std::string MaterialScriptPreamble(uint32_t stageType, bool hax);

    // Compiles the text as both stages, binds the six vertex attributes to
    // locations 0 to 5 and links. Never throws: a stage that does not compile
    // or a program that does not link gives program 0, and the GL compiler's
    // or linker's messages are logged at level 3 so that the script's author
    // sees why. Stages that compiled are kept as they are.
    MaterialScriptProgram BuildMaterialScriptProgram(const std::string& source, bool hax);
}
