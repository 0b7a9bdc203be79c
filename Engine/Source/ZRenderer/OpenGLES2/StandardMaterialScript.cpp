/*
 * Compiles shader source into a GL program and turns its active uniforms into typed script
 * parameters, which each StandardMaterial copies with its own values. The constructor builds the
 * program and discovers the uniforms only when it linked. It then adds eight render-state
 * parameters at location -1, which exist whether or not the build worked. A successful link is
 * recorded by pointing the result's script at this object, which is how the factory tells success
 * from failure. The destructor deletes the program and both shader stages.
 */
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"

#include <epoxy/gl.h>

#include <vector>

#include "ZRenderer/OpenGLES2/Renderer.h"

namespace ZRenderer::OpenGLES2
{
    StandardMaterialScript::StandardMaterialScript(Renderer* renderer, const std::string& source)
        : m_Renderer(renderer), m_Source(source + "\n")
    {
        // HaxDefine is read only here, at build time, so changing it later leaves already built
        // scripts as they are.
        m_Program = BuildMaterialScriptProgram(m_Source, HaxDefine());
        // Uniforms are read only from a linked program. An unlinked script leaves the result's
        // script unset but still gets the render-state parameters below.
        if (m_Program.linkStatus != 0)
        {
            DiscoverUniforms();
            m_Result.script = this;
        }
        // Location -1 marks these as render state rather than uniforms. Their defaults give a new
        // material blending on with SrcAlpha and OneMinusSrcAlpha, auto premultiply on, line width
        // 1, and depth write and test off with Less.
        Add("Blend", std::make_shared<Parameter<bool>>(-1, "Blend", true));
        Add("BlendSourceFactor", std::make_shared<Parameter<MaterialBlendFactor::Enum>>(
                                     -1, "BlendSourceFactor", MaterialBlendFactor::SrcAlpha));
        Add("BlendDestinationFactor", std::make_shared<Parameter<MaterialBlendFactor::Enum>>(
                                          -1, "BlendDestinationFactor", MaterialBlendFactor::OneMinusSrcAlpha));
        Add("AutoPremultipliedAlpha", std::make_shared<Parameter<bool>>(-1, "AutoPremultipliedAlpha", true));
        Add("LineWidth", std::make_shared<Parameter<float>>(-1, "LineWidth", 1.0f));
        Add("DepthWriteEnabled", std::make_shared<Parameter<bool>>(-1, "DepthWriteEnabled", false));
        Add("DepthTestEnabled", std::make_shared<Parameter<bool>>(-1, "DepthTestEnabled", false));
        Add("DepthTestFunc",
            std::make_shared<Parameter<DepthTestFunc::Enum>>(-1, "DepthTestFunc", DepthTestFunc::Less));
    }

    StandardMaterialScript::~StandardMaterialScript()
    {
        if (m_Program.program != 0)
            glDeleteProgram(m_Program.program);
        for (const ShaderStageRecord* stage : {&m_Program.vertex, &m_Program.fragment})
            if (stage->shader != 0)
                glDeleteShader(stage->shader);
    }

    bool& StandardMaterialScript::HaxDefine()
    {
        // A single flag serves the whole process, returned by reference so the factory can set it
        // around a build.
        static bool hax = false;
        return hax;
    }

    void StandardMaterialScript::DiscoverUniforms()
    {
        const GLuint program = m_Program.program;
        GLint count = 0, maxLength = 0;
        glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
        // GL's maximum length counts the terminator. The extra byte and the clamp keep the buffer
        // at least one byte long when the program reports zero.
        std::vector<GLchar> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 0) + 1, '\0');
        // Samplers get texture units 0, 1, 2 and so on, in the order GL lists the active uniforms.
        int nextUnit = 0;
        for (GLint i = 0; i < count; ++i)
        {
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length, &size,
                               &type, buffer.data());
            // The returned length excludes the terminator, so it is the name's exact size.
            const std::string uniform(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
            // Only names with the u_ prefix and at least one more character become parameters,
            // named without the prefix. For example, u_Colour becomes Colour, while u_ alone or a
            // name without the prefix is skipped.
            if (uniform.size() < 3 || uniform.compare(0, 2, "u_") != 0)
                continue;
            const GLint location = glGetUniformLocation(program, uniform.c_str());
            const std::string name = uniform.substr(2);
            switch (type)
            {
            case GL_FLOAT:
                Add(name, std::make_shared<Parameter<float>>(location, name, MaterialValue<float>::Default()));
                break;
            case GL_FLOAT_VEC2:
                Add(name, std::make_shared<Parameter<b2Vec2>>(location, name, MaterialValue<b2Vec2>::Default()));
                break;
            case GL_FLOAT_VEC3:
                Add(name, std::make_shared<Parameter<b2Vec3>>(location, name, MaterialValue<b2Vec3>::Default()));
                break;
            case GL_FLOAT_VEC4:
                // A vec4 whose name contains Colour becomes a colour parameter, so u_Colour and
                // u_TintColour are colours while u_ClipPlane stays a b2Vec4. These match the types
                // StandardMaterial looks them up with.
                if (name.find("Colour") != std::string::npos)
                    Add(name, std::make_shared<Parameter<ZUtil::Colour<float>>>(
                                  location, name, MaterialValue<ZUtil::Colour<float>>::Default()));
                else
                    Add(name, std::make_shared<Parameter<b2Vec4>>(location, name, MaterialValue<b2Vec4>::Default()));
                break;
            case GL_FLOAT_MAT4:
                Add(name, std::make_shared<Parameter<b2Mat44>>(location, name, MaterialValue<b2Mat44>::Default()));
                break;
            case GL_SAMPLER_2D:
            {
                // The sampler's unit is written once here. glUniform1i acts on the current
                // program, so the program is made current first, and the parameter is given the
                // same unit.
                const int unit = nextUnit++;
                Add(name, std::make_shared<Parameter<TextureValue>>(location, name, nullptr, unit));
                m_Renderer->UseProgram(program);
                m_Renderer->SetActiveTextureUnit(static_cast<uint32_t>(unit));
                glUniform1i(location, unit);
                break;
            }
            default:
                break; // int, bool, mat2, mat3, cube samplers...: not parameters
            }
        }
    }

    // Each overload forwards to GetScriptParameter with the type of its tag, and the tag only
    // selects the overload.
    IMaterialScriptParameter<bool>* StandardMaterialScript::GetParameter(const std::string& name, ParameterTag<bool>)
    {
        return GetScriptParameter<bool>(name);
    }

    IMaterialScriptParameter<MaterialBlendFactor::Enum>* StandardMaterialScript::GetParameter(
        const std::string& name, ParameterTag<MaterialBlendFactor::Enum>)
    {
        return GetScriptParameter<MaterialBlendFactor::Enum>(name);
    }

    IMaterialScriptParameter<DepthTestFunc::Enum>* StandardMaterialScript::GetParameter(
        const std::string& name, ParameterTag<DepthTestFunc::Enum>)
    {
        return GetScriptParameter<DepthTestFunc::Enum>(name);
    }

    IMaterialScriptParameter<float>* StandardMaterialScript::GetParameter(const std::string& name,
                                                                          ParameterTag<float>)
    {
        return GetScriptParameter<float>(name);
    }

    IMaterialScriptParameter<b2Vec2>* StandardMaterialScript::GetParameter(const std::string& name,
                                                                           ParameterTag<b2Vec2>)
    {
        return GetScriptParameter<b2Vec2>(name);
    }

    IMaterialScriptParameter<b2Vec3>* StandardMaterialScript::GetParameter(const std::string& name,
                                                                           ParameterTag<b2Vec3>)
    {
        return GetScriptParameter<b2Vec3>(name);
    }

    IMaterialScriptParameter<b2Vec4>* StandardMaterialScript::GetParameter(const std::string& name,
                                                                           ParameterTag<b2Vec4>)
    {
        return GetScriptParameter<b2Vec4>(name);
    }

    IMaterialScriptParameter<b2Mat44>* StandardMaterialScript::GetParameter(const std::string& name,
                                                                            ParameterTag<b2Mat44>)
    {
        return GetScriptParameter<b2Mat44>(name);
    }

    IMaterialScriptParameter<ZUtil::Colour<float>>* StandardMaterialScript::GetParameter(
        const std::string& name, ParameterTag<ZUtil::Colour<float>>)
    {
        return GetScriptParameter<ZUtil::Colour<float>>(name);
    }

    IMaterialScriptParameter<TextureValue>* StandardMaterialScript::GetParameter(const std::string& name,
                                                                                 ParameterTag<TextureValue>)
    {
        return GetScriptParameter<TextureValue>(name);
    }
}
