#pragma once
// The hand-written GL baselines' shader program (position, colour and
// texture coordinates at attributes 0, 1 and 2, one texture at unit 0) and
// their buffers of quads.
#include <epoxy/gl.h>

#include <cstdint>
#include <utility>
#include <vector>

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

    // Two buffer objects, both left bound: buffers[0] the vertex buffer,
    // for the caller to fill; buffers[1] the 16-bit indices of quadsPerDraw
    // quads of four vertices each, drawn as two triangles.
    inline void MakeQuadBuffers(uint32_t quadsPerDraw, GLuint buffers[2])
    {
        std::vector<uint16_t> indices;
        for (uint32_t q = 0; q < quadsPerDraw; ++q)
            for (uint32_t k : {0u, 1u, 2u, 3u, 2u, 1u})
                indices.push_back(static_cast<uint16_t>(4 * q + k));
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    }

    // Unbinds and deletes a baseline's two buffer objects and its program;
    // the caller then resets the renderer's cached GL state.
    inline void DeleteQuadBuffers(GLuint buffers[2], GLuint program)
    {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, buffers);
        glUseProgram(0);
        glDeleteProgram(program);
    }
}
