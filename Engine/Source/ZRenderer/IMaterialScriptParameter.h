#pragma once
#include <string>

namespace ZRenderer
{
    // Root of the script parameters of every value type.
    class IMaterialScriptParameterBase
    {
    public:
        virtual ~IMaterialScriptParameterBase() = default;
    };

    // One named parameter of a material script, of value type T, with the
    // default value every new material of the script starts with.
    template <class T>
    class IMaterialScriptParameter : public IMaterialScriptParameterBase
    {
    public:
        virtual const std::string& GetName() const = 0;
        virtual const T& GetDefaultValue() const = 0;
    };
}
