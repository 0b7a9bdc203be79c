/*
 * Builds a material's own parameter set from its script and turns it into GL state on each draw.
 * The constructor first copies every parameter the script declares into per-type maps and the
 * apply list, then takes pointers to the standard named ones from those maps, making detached
 * parameters for names the script lacks. Apply converts the blend and depth values into the
 * renderer's state record. When the program linked, it also writes the renderer's matrices, clip
 * rect and texture size into their parameters and uploads the whole apply list.
 */
#include "ZRenderer/OpenGLES2/StandardMaterial.h"

#include <epoxy/gl.h>

#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/GLRenderState.h"
#include "ZRenderer/OpenGLES2/MaterialStateGL.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"

namespace ZRenderer::OpenGLES2
{
    StandardMaterial::StandardMaterial(StandardMaterialScript* script) : m_Script(script)
    {
        // The script's parameters must be copied before the lookups below, so each lookup finds
        // the copy already on the apply list and the standard setters change values that Apply
        // uploads. Looked up first, the names would get detached parameters instead.
        AddScriptParameters<bool>();
        AddScriptParameters<MaterialBlendFactor::Enum>();
        AddScriptParameters<DepthTestFunc::Enum>();
        AddScriptParameters<float>();
        AddScriptParameters<b2Vec2>();
        AddScriptParameters<b2Vec3>();
        AddScriptParameters<b2Vec4>();
        AddScriptParameters<b2Mat44>();
        AddScriptParameters<ZUtil::Colour<float>>();
        AddScriptParameters<TextureValue>();

        m_Colour = GetMaterialParameter<ZUtil::Colour<float>>("Colour");
        m_Texture = GetMaterialParameter<TextureValue>("Texture");
        m_TextureInvSize = GetMaterialParameter<b2Vec2>("TextureInvSize");
        m_ClipPlane = GetMaterialParameter<b2Vec4>("ClipPlane");
        m_ModelViewProjection = GetMaterialParameter<b2Mat44>("ModelViewProjection");
        m_ModelView = GetMaterialParameter<b2Mat44>("ModelView");
        m_Model = GetMaterialParameter<b2Mat44>("Model");
        m_Blend = GetMaterialParameter<bool>("Blend");
        m_BlendSource = GetMaterialParameter<MaterialBlendFactor::Enum>("BlendSourceFactor");
        m_BlendDestination = GetMaterialParameter<MaterialBlendFactor::Enum>("BlendDestinationFactor");
        m_AutoPremultipliedAlpha = GetMaterialParameter<bool>("AutoPremultipliedAlpha");
        m_LineWidth = GetMaterialParameter<float>("LineWidth");
        m_DepthWrite = GetMaterialParameter<bool>("DepthWriteEnabled");
        m_DepthTest = GetMaterialParameter<bool>("DepthTestEnabled");
        m_DepthFunc = GetMaterialParameter<DepthTestFunc::Enum>("DepthTestFunc");
    }

    template <class T>
    void StandardMaterial::AddScriptParameters()
    {
        // Each script parameter of type T gets its own material copy holding the script's default,
        // recorded both by name and on the apply list.
        ParameterMap<T>& map = std::get<ParameterMap<T>>(m_Parameters);
        for (const auto& [name, scriptParameter] : m_Script->GetParameters<T>())
        {
            auto parameter = std::make_shared<Parameter<T>>(scriptParameter.get());
            m_ApplyList.push_back(parameter.get());
            map.emplace(name, std::move(parameter));
        }
    }

    template <class T>
    StandardMaterial::Parameter<T>* StandardMaterial::Find(const std::string& name) const
    {
        const ParameterMap<T>& map = std::get<ParameterMap<T>>(m_Parameters);
        const auto it = map.find(name);
        // Returns null when the name is not in the map for type T. The same name under another
        // type is not found.
        return it != map.end() ? it->second.get() : nullptr;
    }

    // Names the script's program lacks get a parameter that keeps its value
    // without effect: it is not on the apply list.
    template <class T>
    StandardMaterial::Parameter<T>* StandardMaterial::GetMaterialParameter(const std::string& name)
    {
        if (Parameter<T>* found = Find<T>(name))
            return found;
        auto parameter = std::make_shared<Parameter<T>>(m_Script->GetScriptParameter<T>(name));
        Parameter<T>* raw = parameter.get();
        // An empty name never goes into the map, so each request for it makes a new parameter,
        // kept alive in m_Unnamed.
        if (name.empty())
            m_Unnamed.push_back(std::move(parameter));
        else
            std::get<ParameterMap<T>>(m_Parameters).emplace(name, std::move(parameter));
        return raw;
    }

    IMaterialScript* StandardMaterial::GetScript() const { return m_Script; }

    void StandardMaterial::SetAlpha(float alpha)
    {
        const ZUtil::Colour<float>& c = m_Colour->Get();
        // Only alpha changes, and red, green and blue keep their current values.
        m_Colour->Set(ZUtil::Colour<float>(c.r, c.g, c.b, alpha));
    }

    void StandardMaterial::SetBlendMode(int32_t mode)
    {
        using F = MaterialBlendFactor::Enum;
        static const F modes[][2] = {
            {F::One, F::Zero},
            {F::SrcAlpha, F::OneMinusSrcAlpha},
            {F::One, F::OneMinusSrcAlpha},
            {F::One, F::One},
            {F::SrcAlpha, F::One},
            {F::Zero, F::SrcColour},
            {F::OneMinusDstColour, F::OneMinusSrcColour},
        };
        // Modes run from 0 to 6 over the table rows, and any other value leaves the material
        // unchanged. Example: mode 2 gives One and OneMinusSrcAlpha.
        if (mode < 0 || mode >= static_cast<int32_t>(sizeof modes / sizeof modes[0]))
            return;
        SetBlendFactors(modes[mode][0], modes[mode][1]);
    }

    void StandardMaterial::SetBlendFactors(MaterialBlendFactor::Enum source, MaterialBlendFactor::Enum destination)
    {
        // Every blend mode turns blending on, even mode 0 (One, Zero).
        EnableBlending();
        SetBlendSourceFactor(source);
        SetBlendDestinationFactor(destination);
    }

    void StandardMaterial::Apply(Renderer& renderer, GLRenderState& state)
    {
        const ITexture2D* texture = m_Texture->Get();
        // Worked out once and used twice: to swap the source factor and to premultiply the colour.
        // Example: colour (1, 0.5, 0, 0.5) is sent as (0.5, 0.25, 0, 0.5).
        const bool premultiplied = m_AutoPremultipliedAlpha->Get() && texture != nullptr && texture->GetHeaderFlag();

        state.blend = m_Blend->Get();
        MaterialBlendFactor::Enum source = m_BlendSource->Get();
        if (premultiplied && source == MaterialBlendFactor::SrcAlpha)
            source = MaterialBlendFactor::One;
        state.blendSourceFactor = GLBlendFactorOf(source);
        state.blendDestinationFactor = GLBlendFactorOf(m_BlendDestination->Get());

        // Writing depth needs the depth test on in GL; without a test of its
        // own the comparison always passes.
        state.depthWrite = m_DepthWrite->Get();
        state.depthTest = m_DepthWrite->Get() || m_DepthTest->Get();
        state.depthFunc = m_DepthTest->Get() ? GLDepthFuncOf(m_DepthFunc->Get()) : GL_ALWAYS;
        state.lineWidth = m_LineWidth->Get();

        // With no linked program, only the render-state record is filled. No program is made
        // current and no uniform is sent.
        if (m_Script->GetProgram() == 0)
            return;
        renderer.UseProgram(m_Script->GetProgram());

        // These are set before the loop so this draw's values go out with the rest. They reach GL
        // only when the script had these uniforms and so put them on the apply list.
        m_ModelViewProjection->Set(renderer.GetModelViewProjectionMatrix());
        m_ModelView->Set(renderer.GetModelViewMatrix());
        m_Model->Set(renderer.GetModelMatrix());
        // With clip rect 0 off, the plane stays (0, 0, 0, 1). Otherwise the renderer writes the
        // rect's four values into it.
        b2Vec4 plane(0.0f, 0.0f, 0.0f, 1.0f);
        if (renderer.IsClipEnabled(0))
            renderer.GetClipRect(0, plane.x, plane.y, plane.z, plane.w);
        m_ClipPlane->Set(plane);
        // Example: a 256×128 texture gives (1/256, 1/128). With no texture, the value is 1/16 on
        // both axes.
        m_TextureInvSize->Set(texture != nullptr ? b2Vec2(1.0f / static_cast<float>(texture->GetWidth()),
                                                          1.0f / static_cast<float>(texture->GetHeight()))
                                                 : b2Vec2(1.0f / 16.0f, 1.0f / 16.0f));

        // Compared as base pointers, so only the colour parameter receives the premultiply flag,
        // and only when it came from the script and is therefore on the list.
        StandardMaterialParameterBase* colour = m_Colour;
        for (StandardMaterialParameterBase* parameter : m_ApplyList)
            parameter->Apply(renderer, premultiplied && parameter == colour);
    }

// Each typed overload forwards to GetMaterialParameter, so asking for a name the material lacks
// creates and keeps a parameter of that type.
#define FENMOOR_MATERIAL_GET(T)                                                                   \
    IMaterialParameter<T>* StandardMaterial::GetParameter(const std::string& name, ParameterTag<T>) \
    {                                                                                             \
        return GetMaterialParameter<T>(name);                                                     \
    }
    FENMOOR_MATERIAL_GET(bool)
    FENMOOR_MATERIAL_GET(MaterialBlendFactor::Enum)
    FENMOOR_MATERIAL_GET(DepthTestFunc::Enum)
    FENMOOR_MATERIAL_GET(float)
    FENMOOR_MATERIAL_GET(b2Vec2)
    FENMOOR_MATERIAL_GET(b2Vec3)
    FENMOOR_MATERIAL_GET(b2Vec4)
    FENMOOR_MATERIAL_GET(b2Mat44)
    FENMOOR_MATERIAL_GET(ZUtil::Colour<float>)
    FENMOOR_MATERIAL_GET(TextureValue)
#undef FENMOOR_MATERIAL_GET
}
