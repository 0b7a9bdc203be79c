#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ZRenderer/IMaterialScript.h"
#include "ZRenderer/OpenGLES2/MaterialScriptProgram.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScriptParameter.h"

namespace ZRenderer::OpenGLES2
{
    class Renderer;

    // A material script of the OpenGL renderer: one GLSL 1.20 text compiled
    // as both stages after the engine's preamble and linked. Every active
    // uniform "u_<Name>" of a supported type becomes parameter <Name>
    // (float, vec2, vec3, vec4 — a colour when the name contains "Colour" —
    // mat4, sampler2D with the next texture unit), and the eight render-state
    // parameters follow with their defaults: "Blend" true,
    // "BlendSourceFactor" SrcAlpha, "BlendDestinationFactor"
    // OneMinusSrcAlpha, "AutoPremultipliedAlpha" true, "LineWidth" 1,
    // "DepthWriteEnabled" false, "DepthTestEnabled" false, "DepthTestFunc"
    // Less. A name exists once per value type; the first entry wins.
    //
    // A script that does not build still exists, with program 0, only the
    // render-state parameters and a result naming no script; the compiler's
    // and linker's messages are in the log. Materials made of a script must
    // be destroyed before it.
    class StandardMaterialScript : public IMaterialScript
    {
    public:
        template <class T>
        using Parameter = StandardMaterialScriptParameter<T>;
        template <class T>
        using ParameterMap = std::map<std::string, std::shared_ptr<Parameter<T>>>;

        // Builds at once; never throws for a bad script. The renderer makes
        // the program current while samplers get their units.
        StandardMaterialScript(Renderer* renderer, const std::string& source);
        // Deletes the program and its shaders; the GL context that built
        // them must still exist.
        ~StandardMaterialScript() override;

        StandardMaterialScript(const StandardMaterialScript&) = delete;
        StandardMaterialScript& operator=(const StandardMaterialScript&) = delete;

        using IMaterialScript::GetParameter;
        IMaterialScriptParameter<bool>* GetParameter(const std::string& name, ParameterTag<bool>) override;
        IMaterialScriptParameter<MaterialBlendFactor::Enum>* GetParameter(
            const std::string& name, ParameterTag<MaterialBlendFactor::Enum>) override;
        IMaterialScriptParameter<DepthTestFunc::Enum>* GetParameter(const std::string& name,
                                                                    ParameterTag<DepthTestFunc::Enum>) override;
        IMaterialScriptParameter<float>* GetParameter(const std::string& name, ParameterTag<float>) override;
        IMaterialScriptParameter<b2Vec2>* GetParameter(const std::string& name, ParameterTag<b2Vec2>) override;
        IMaterialScriptParameter<b2Vec3>* GetParameter(const std::string& name, ParameterTag<b2Vec3>) override;
        IMaterialScriptParameter<b2Vec4>* GetParameter(const std::string& name, ParameterTag<b2Vec4>) override;
        IMaterialScriptParameter<b2Mat44>* GetParameter(const std::string& name, ParameterTag<b2Mat44>) override;
        IMaterialScriptParameter<ZUtil::Colour<float>>* GetParameter(const std::string& name,
                                                                     ParameterTag<ZUtil::Colour<float>>) override;
        IMaterialScriptParameter<TextureValue>* GetParameter(const std::string& name,
                                                             ParameterTag<TextureValue>) override;

        // Find-or-create, typed for the material. A lookup of a name the
        // script lacks makes a parameter without a uniform; an empty name
        // gives one named "ERROR: Unnamed" that no map holds (the script
        // keeps it alive).
        template <class T>
        Parameter<T>* GetScriptParameter(const std::string& name);
        // The parameter of that name and type, or null; never creates.
        template <class T>
        Parameter<T>* FindParameter(const std::string& name) const;
        // Every parameter of one type, in name order.
        template <class T>
        const ParameterMap<T>& GetParameters() const
        {
            return std::get<ParameterMap<T>>(m_Parameters);
        }

        const MaterialScriptResult& GetResult() const { return m_Result; }
        uint32_t GetProgram() const { return m_Program.program; }

        // The dynamic batcher merges only draws whose material's script is
        // batchable (the standard script built with "#define Z_HAX").
        void MarkBatchable() { m_Batchable = true; }
        bool IsBatchable() const { return m_Batchable; }

        // While set, scripts are built with "#define Z_HAX" in their preamble.
        static bool& HaxDefine();

    private:
        void DiscoverUniforms();
        // Enters a new parameter under its name unless the name is empty or
        // taken (the first entry stays); answers the parameter of the name.
        template <class T>
        Parameter<T>* Add(const std::string& name, std::shared_ptr<Parameter<T>> parameter);

        Renderer* m_Renderer;
        std::string m_Source;
        std::tuple<ParameterMap<bool>, ParameterMap<MaterialBlendFactor::Enum>, ParameterMap<DepthTestFunc::Enum>,
                   ParameterMap<float>, ParameterMap<b2Vec2>, ParameterMap<b2Vec3>, ParameterMap<b2Vec4>,
                   ParameterMap<b2Mat44>, ParameterMap<ZUtil::Colour<float>>, ParameterMap<TextureValue>>
            m_Parameters;
        std::vector<std::shared_ptr<StandardMaterialScriptParameterBase>> m_Unnamed;
        MaterialScriptProgram m_Program;
        MaterialScriptResult m_Result;
        bool m_Batchable = false;
    };

    template <class T>
    StandardMaterialScript::Parameter<T>* StandardMaterialScript::FindParameter(const std::string& name) const
    {
        const ParameterMap<T>& map = GetParameters<T>();
        const auto it = map.find(name);
        return it != map.end() ? it->second.get() : nullptr;
    }

    template <class T>
    StandardMaterialScript::Parameter<T>* StandardMaterialScript::GetScriptParameter(const std::string& name)
    {
        if (Parameter<T>* found = FindParameter<T>(name))
            return found;
        return Add(name, std::make_shared<Parameter<T>>(-1, name, MaterialValue<T>::Default()));
    }

    template <class T>
    StandardMaterialScript::Parameter<T>* StandardMaterialScript::Add(const std::string& name,
                                                                       std::shared_ptr<Parameter<T>> parameter)
    {
        if (name.empty())
        {
            Parameter<T>* raw = parameter.get();
            m_Unnamed.push_back(std::move(parameter));
            return raw;
        }
        return std::get<ParameterMap<T>>(m_Parameters).emplace(name, std::move(parameter)).first->second.get();
    }
}
