/*
 * Compiles one material script source twice, once per stage, behind a generated preamble that
 * selects the stage. It then links the two stages into a GL program with fixed attribute
 * locations. Each step records its GL status in the returned record and logs the driver's message
 * on failure. A failed shader or program is deleted and not stored in the record.
 */
#include "ZRenderer/OpenGLES2/MaterialScriptProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "ZLog/Log.h"
#include "ZLog/LogLevel.h"

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        const char* const LogTag = "MaterialScript";

        // Attribute locations match the renderer's vertex attribute table.
        const char* const AttributeNames[] = {"a_Position", "a_Colour", "a_TexCoords",
                                              "a_TexCoords2", "a_TexCoords3", "a_TexCoords4"};

        std::string ShaderLog(GLuint shader)
        {
            GLint length = 0;
            glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
            // The reported length includes the terminator; one extra zeroed byte keeps the text
            // terminated even when the driver reports zero or writes nothing.
            std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
            glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
            return text.data();
        }

        std::string ProgramLog(GLuint program)
        {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
            glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
            return text.data();
        }

        void LogError(const std::string& message) { ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, LogTag, message); }

        ShaderStageRecord CompileStage(GLenum type, const std::string& source, bool hax)
        {
            ShaderStageRecord record;
            record.type = type;
            const GLuint shader = glCreateShader(type);
            // A shader that could not be created returns with status left at the record's default.
            if (shader == 0)
            {
                LogError("material script: OpenGL could not create a shader");
                return record;
            }
            // The preamble goes first as a separate string because #version must come before
            // everything else in the source.
            const std::string preamble = MaterialScriptPreamble(type, hax);
            const GLchar* strings[2] = {preamble.c_str(), source.c_str()};
            glShaderSource(shader, 2, strings, nullptr);
            glCompileShader(shader);
            GLint status = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
            record.status = status;
            if (status == 0)
            {
                LogError(std::string("material script: the ") +
                         (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile:\n" +
                         ShaderLog(shader));
                glDeleteShader(shader);
                return record;
            }
            record.shader = shader;
            return record;
        }
    }

    std::string MaterialScriptPreamble(uint32_t stageType, bool hax)
    {
        std::string text = "#version 120\n#define Z_GL_OPENGL\n";
        if (hax)
            text += "#define Z_HAX\n";
        text += "#define Z_SL_OPENGLES\n#define Z_RENDERER_OPENGLES2\n";
        text += stageType == GL_VERTEX_SHADER ? "#define Z_SHADER_VERTEX\n" : "#define Z_SHADER_FRAGMENT\n";
        // #line resets the line count and source string number, so compiler messages point into
        // the script rather than the preamble.
        text += "#line 0 1\n";
        return text;
    }

    MaterialScriptProgram BuildMaterialScriptProgram(const std::string& source, bool hax)
    {
        MaterialScriptProgram record;
        record.vertex = CompileStage(GL_VERTEX_SHADER, source, hax);
        record.fragment = CompileStage(GL_FRAGMENT_SHADER, source, hax);
        // Both stages are compiled before this check, so both failures are logged; a stage that
        // did compile stays in the record.
        if (record.vertex.status == 0 || record.fragment.status == 0)
            return record;

        const GLuint program = glCreateProgram();
        if (program == 0)
        {
            LogError("material script: OpenGL could not create a program");
            return record;
        }
        glAttachShader(program, record.vertex.shader);
        glAttachShader(program, record.fragment.shader);
        // Bindings must be made before glLinkProgram, since GL applies them at link time. Location
        // i gets AttributeNames[i], so a_Position is 0 and a_Colour is 1.
        for (GLuint i = 0; i < 6; ++i)
            glBindAttribLocation(program, i, AttributeNames[i]);
        glLinkProgram(program);
        GLint status = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        record.linkStatus = status;
        if (status == 0)
        {
            LogError("material script: the program does not link:\n" + ProgramLog(program));
            glDeleteProgram(program);
            return record;
        }
        record.program = program;
        return record;
    }
}
