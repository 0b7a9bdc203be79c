#pragma once
#include "ZRenderer/IMaterialScriptParameter.h"
#include "ZRenderer/MaterialValueTypes.h"

#include <string>

namespace ZRenderer
{
    class IMaterialScript;

    // What building a script from text gave: the script when it built (null
    // otherwise) and a message.
    struct MaterialScriptResult
    {
        IMaterialScript* script = nullptr;
        std::string message;
    };

    // A shader program described as named, typed parameters. Each lookup
    // finds the parameter of that name and value type, creating one (without
    // effect on the program) when the script lacks it; the same name gives
    // the same parameter for the script's lifetime. Parameters are owned by
    // the script.
    class IMaterialScript
    {
    public:
        virtual ~IMaterialScript() = default;

        virtual IMaterialScriptParameter<bool>* GetParameter(const std::string& name, ParameterTag<bool>) = 0;
        virtual IMaterialScriptParameter<MaterialBlendFactor::Enum>* GetParameter(
            const std::string& name, ParameterTag<MaterialBlendFactor::Enum>) = 0;
        virtual IMaterialScriptParameter<DepthTestFunc::Enum>* GetParameter(const std::string& name,
                                                                            ParameterTag<DepthTestFunc::Enum>) = 0;
        virtual IMaterialScriptParameter<float>* GetParameter(const std::string& name, ParameterTag<float>) = 0;
        virtual IMaterialScriptParameter<b2Vec2>* GetParameter(const std::string& name, ParameterTag<b2Vec2>) = 0;
        virtual IMaterialScriptParameter<b2Vec3>* GetParameter(const std::string& name, ParameterTag<b2Vec3>) = 0;
        virtual IMaterialScriptParameter<b2Vec4>* GetParameter(const std::string& name, ParameterTag<b2Vec4>) = 0;
        virtual IMaterialScriptParameter<b2Mat44>* GetParameter(const std::string& name, ParameterTag<b2Mat44>) = 0;
        virtual IMaterialScriptParameter<ZUtil::Colour<float>>* GetParameter(const std::string& name,
                                                                             ParameterTag<ZUtil::Colour<float>>) = 0;
        virtual IMaterialScriptParameter<TextureValue>* GetParameter(const std::string& name,
                                                                     ParameterTag<TextureValue>) = 0;

        // script->GetParameter<float>("Time"). Implementations re-expose it
        // with `using IMaterialScript::GetParameter;`.
        template <class T>
        IMaterialScriptParameter<T>* GetParameter(const std::string& name)
        {
            return GetParameter(name, ParameterTag<T>{});
        }
    };
}
