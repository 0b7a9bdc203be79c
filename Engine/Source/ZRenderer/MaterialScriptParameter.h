#pragma once
#include <string>

#include "ZRenderer/IMaterialScriptParameter.h"

namespace ZRenderer
{
    // A script parameter's name and default value, both fixed at
    // construction. An empty name becomes "ERROR: Unnamed".
    template <class T>
    class MaterialScriptParameter : public IMaterialScriptParameter<T>
    {
    public:
        MaterialScriptParameter(const std::string& name, const T& defaultValue)
            : m_Name(name.empty() ? "ERROR: Unnamed" : name), m_DefaultValue(defaultValue)
        {
        }

        const std::string& GetName() const override { return m_Name; }
        const T& GetDefaultValue() const override { return m_DefaultValue; }

    private:
        std::string m_Name;
        T m_DefaultValue;
    };
}
