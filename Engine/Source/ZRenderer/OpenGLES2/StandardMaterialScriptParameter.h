#pragma once
#include <string>

#include "ZRenderer/MaterialScriptParameter.h"
#include "ZRenderer/OpenGLES2/MaterialValue.h"

namespace ZRenderer::OpenGLES2
{
    class Renderer;

    // The untyped side of every parameter of a standard material script.
    class StandardMaterialScriptParameterBase
    {
    public:
        virtual ~StandardMaterialScriptParameterBase() = default;
    };

    // One parameter of a script: its uniform location (-1 when the program
    // has no such uniform, as for render state and for names found by
    // lookup) and the value the uniform last received. Materials upload
    // through it, so a value equal to the last one costs no GL call, whichever
    // material of the script sent it.
    template <class T>
    class StandardMaterialScriptParameter : public MaterialScriptParameter<T>,
                                            public StandardMaterialScriptParameterBase
    {
    public:
        StandardMaterialScriptParameter(int location, const std::string& name, const T& defaultValue)
            : MaterialScriptParameter<T>(name, defaultValue), m_Location(location),
              m_Uploaded(MaterialValue<T>::Initial())
        {
        }

        int GetLocation() const { return m_Location; }

        // The script's program must be current.
        void Upload(Renderer&, const T& value)
        {
            if (m_Location < 0 || MaterialValue<T>::Same(value, m_Uploaded))
                return;
            MaterialValue<T>::Upload(m_Location, value);
            m_Uploaded = value;
        }

    private:
        int m_Location;
        T m_Uploaded;
    };

    // A sampler: the location only marks it present; the value is recorded
    // on the renderer for the sampler's texture unit on every upload, null
    // meaning the renderer's default texture.
    template <>
    class StandardMaterialScriptParameter<TextureValue> : public MaterialScriptParameter<TextureValue>,
                                                          public StandardMaterialScriptParameterBase
    {
    public:
        StandardMaterialScriptParameter(int location, const std::string& name, TextureValue defaultValue,
                                        int unit = 0)
            : MaterialScriptParameter<TextureValue>(name, defaultValue), m_Location(location), m_Unit(unit)
        {
        }

        int GetLocation() const { return m_Location; }
        int GetUnit() const { return m_Unit; }

        void Upload(Renderer& renderer, TextureValue value);

    private:
        int m_Location;
        int m_Unit;
    };
}
