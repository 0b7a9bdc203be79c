#pragma once
// The hand-written GL baselines' shader program: position, colour and
// texture coordinates at attributes 0, 1 and 2, one texture at unit 0.
#include <epoxy/gl.h>

#include <utility>

namespace Bench
{
    inline GLuint UseHandWrittenProgram(const char* vertexSource, const char* fragmentSource)
    {
        const GLuint program = glCreateProgram();
        for (const auto& [type, source] : {std::make_pair(GLenum(GL_VERTEX_SHADER), vertexSource),
                                           std::make_pair(GLenum(GL_FRAGMENT_SHADER), fragmentSource)})
        {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program, 0, "a_Position");
        glBindAttribLocation(program, 1, "a_Colour");
        glBindAttribLocation(program, 2, "a_TexCoords");
        glLinkProgram(program);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_Texture"), 0);
        return program;
    }
}
