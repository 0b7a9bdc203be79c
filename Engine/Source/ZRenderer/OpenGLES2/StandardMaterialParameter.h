#pragma once
#include <type_traits>

#include "ZRenderer/IMaterialParameter.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScriptParameter.h"

namespace ZRenderer::OpenGLES2
{
    class Renderer;

    // The side of a material parameter that the apply step runs.
    class StandardMaterialParameterBase
    {
    public:
        virtual ~StandardMaterialParameterBase() = default;
        // Uploads the value through the script parameter; premultiply
        // applies to colours only and sends (r·a, g·a, b·a, a).
        virtual void Apply(Renderer& renderer, bool premultiply) = 0;
    };

    // A material's own value of one script parameter (which the script
    // owns), starting at the script parameter's default.
    template <class T>
    class StandardMaterialParameter : public IMaterialParameter<T>, public StandardMaterialParameterBase
    {
    public:
        explicit StandardMaterialParameter(StandardMaterialScriptParameter<T>* scriptParameter)
            : m_ScriptParameter(scriptParameter), m_Value(scriptParameter->GetDefaultValue())
        {
        }

        const T& Get() const override { return m_Value; }
        void Set(const T& value) override { m_Value = value; }

        void Apply(Renderer& renderer, bool premultiply) override
        {
            if constexpr (std::is_same_v<T, ZUtil::Colour<float>>)
            {
                if (premultiply)
                {
                    const T& c = m_Value;
                    m_ScriptParameter->Upload(renderer, T(c.r * c.a, c.g * c.a, c.b * c.a, c.a));
                    return;
                }
            }
            else
            {
                (void)premultiply;
            }
            m_ScriptParameter->Upload(renderer, m_Value);
        }

    private:
        StandardMaterialScriptParameter<T>* m_ScriptParameter;
        T m_Value;
    };
}
