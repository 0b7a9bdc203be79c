/*
 * IMaterialBase is a root type with only a virtual destructor, and IMaterial looks up one
 * material's own parameter values. Each value type has its own pure GetParameter overload. An
 * empty ParameterTag argument tells the overloads apart, because their return types alone cannot
 * select one. The GetParameter<T> template builds that tag, so callers name only the type.
 */
#pragma once
#include "ZRenderer/IMaterialParameter.h"
#include "ZRenderer/MaterialValueTypes.h"

#include <string>

namespace ZRenderer
{
    class IMaterialScript;

    // Only a virtual destructor, so a material can be deleted through this root type.
    class IMaterialBase
    {
    public:
        virtual ~IMaterialBase() = default;
    };

    // An instance of a material script: its own value for each parameter.
    // Lookups of names the script lacks create parameters that keep their
    // values without effect. Parameters are owned by the material.
    class IMaterial : public IMaterialBase
    {
    public:
        // The script this material is an instance of; its parameters hold the defaults new
        // materials start with.
        virtual IMaterialScript* GetScript() const = 0;

        virtual IMaterialParameter<bool>* GetParameter(const std::string& name, ParameterTag<bool>) = 0;
        virtual IMaterialParameter<MaterialBlendFactor::Enum>* GetParameter(const std::string& name,
                                                                            ParameterTag<MaterialBlendFactor::Enum>) = 0;
        virtual IMaterialParameter<DepthTestFunc::Enum>* GetParameter(const std::string& name,
                                                                      ParameterTag<DepthTestFunc::Enum>) = 0;
        virtual IMaterialParameter<float>* GetParameter(const std::string& name, ParameterTag<float>) = 0;
        virtual IMaterialParameter<b2Vec2>* GetParameter(const std::string& name, ParameterTag<b2Vec2>) = 0;
        virtual IMaterialParameter<b2Vec3>* GetParameter(const std::string& name, ParameterTag<b2Vec3>) = 0;
        virtual IMaterialParameter<b2Vec4>* GetParameter(const std::string& name, ParameterTag<b2Vec4>) = 0;
        virtual IMaterialParameter<b2Mat44>* GetParameter(const std::string& name, ParameterTag<b2Mat44>) = 0;
        virtual IMaterialParameter<ZUtil::Colour<float>>* GetParameter(const std::string& name,
                                                                       ParameterTag<ZUtil::Colour<float>>) = 0;
        virtual IMaterialParameter<TextureValue>* GetParameter(const std::string& name,
                                                               ParameterTag<TextureValue>) = 0;

        // material->GetParameter<float>("Time"). Implementations re-expose it
        // with `using IMaterial::GetParameter;`.
        template <class T>
        IMaterialParameter<T>* GetParameter(const std::string& name)
        {
            // A T with no overload above fails to compile here rather than at run time.
            return GetParameter(name, ParameterTag<T>{});
        }
    };
}
