#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/OpenGLES2/StandardMaterialParameter.h"

namespace ZRenderer::OpenGLES2
{
    class Renderer;
    class StandardMaterialScript;
    struct GLRenderState;

    // The material of every draw: an instance of a material script with its
    // own value for each parameter, and typed access to the standard ones
    // (colour, texture, blending, line width, depth state). Values reach GL
    // only in Apply, which the renderer runs for each draw; each uniform is
    // sent only when it differs from what the script's program last
    // received. The script must outlive the material.
    class StandardMaterial : public IStandardMaterial
    {
    public:
        template <class T>
        using Parameter = StandardMaterialParameter<T>;

        explicit StandardMaterial(StandardMaterialScript* script);

        StandardMaterial(const StandardMaterial&) = delete;
        StandardMaterial& operator=(const StandardMaterial&) = delete;

        // IMaterial
        IMaterialScript* GetScript() const override;
        using IMaterial::GetParameter;
        IMaterialParameter<bool>* GetParameter(const std::string& name, ParameterTag<bool>) override;
        IMaterialParameter<MaterialBlendFactor::Enum>* GetParameter(const std::string& name,
                                                                    ParameterTag<MaterialBlendFactor::Enum>) override;
        IMaterialParameter<DepthTestFunc::Enum>* GetParameter(const std::string& name,
                                                              ParameterTag<DepthTestFunc::Enum>) override;
        IMaterialParameter<float>* GetParameter(const std::string& name, ParameterTag<float>) override;
        IMaterialParameter<b2Vec2>* GetParameter(const std::string& name, ParameterTag<b2Vec2>) override;
        IMaterialParameter<b2Vec3>* GetParameter(const std::string& name, ParameterTag<b2Vec3>) override;
        IMaterialParameter<b2Vec4>* GetParameter(const std::string& name, ParameterTag<b2Vec4>) override;
        IMaterialParameter<b2Mat44>* GetParameter(const std::string& name, ParameterTag<b2Mat44>) override;
        IMaterialParameter<ZUtil::Colour<float>>* GetParameter(const std::string& name,
                                                               ParameterTag<ZUtil::Colour<float>>) override;
        IMaterialParameter<TextureValue>* GetParameter(const std::string& name, ParameterTag<TextureValue>) override;

        // IStandardMaterial
        const ZUtil::Colour<float>& GetColour() const override { return m_Colour->Get(); }
        void SetColour(const ZUtil::Colour<float>& colour) override { m_Colour->Set(colour); }
        float GetAlpha() const override { return m_Colour->Get().a; }
        void SetAlpha(float alpha) override;
        const ITexture2D* GetTexture() const override { return m_Texture->Get(); }
        void SetTexture(const ITexture2D* texture) override { m_Texture->Set(texture); }
        void SetBlendMode(int32_t mode) override;
        void SetBlendFactors(MaterialBlendFactor::Enum source, MaterialBlendFactor::Enum destination) override;
        void EnableBlending() override { SetBlendingEnabled(true); }
        void DisableBlending() override { SetBlendingEnabled(false); }
        bool IsBlendingEnabled() const override { return m_Blend->Get(); }
        void SetBlendingEnabled(bool enabled) override { m_Blend->Set(enabled); }
        MaterialBlendFactor::Enum GetBlendSourceFactor() const override { return m_BlendSource->Get(); }
        void SetBlendSourceFactor(MaterialBlendFactor::Enum factor) override { m_BlendSource->Set(factor); }
        MaterialBlendFactor::Enum GetBlendDestinationFactor() const override { return m_BlendDestination->Get(); }
        void SetBlendDestinationFactor(MaterialBlendFactor::Enum factor) override { m_BlendDestination->Set(factor); }
        bool GetAutoPremultipliedAlpha() const override { return m_AutoPremultipliedAlpha->Get(); }
        void SetAutoPremultipliedAlpha(bool enabled) override { m_AutoPremultipliedAlpha->Set(enabled); }
        float GetLineWidth() const override { return m_LineWidth->Get(); }
        void SetLineWidth(float width) override { m_LineWidth->Set(width); }
        bool IsDepthWriteEnabled() const override { return m_DepthWrite->Get(); }
        void SetDepthWriteEnabled(bool enabled) override { m_DepthWrite->Set(enabled); }
        bool IsDepthTestEnabled() const override { return m_DepthTest->Get(); }
        void SetDepthTestEnabled(bool enabled) override { m_DepthTest->Set(enabled); }
        DepthTestFunc::Enum GetDepthTestFunc() const override { return m_DepthFunc->Get(); }
        void SetDepthTestFunc(DepthTestFunc::Enum func) override { m_DepthFunc->Set(func); }

        // Fills the draw's render-state record from the material's values,
        // then (when the script built) makes the program current, sets the
        // matrices, clip plane and inverse texture size from the renderer and
        // uploads every parameter the script's program has. With
        // "AutoPremultipliedAlpha" on and a texture whose pixels carry
        // premultiplied alpha, the colour is sent premultiplied and a SrcAlpha
        // source factor becomes One.
        void Apply(Renderer& renderer, GLRenderState& state);

    private:
        template <class T>
        Parameter<T>* Find(const std::string& name) const;
        template <class T>
        Parameter<T>* GetMaterialParameter(const std::string& name);
        template <class T>
        void AddScriptParameters();

        template <class T>
        using ParameterMap = std::map<std::string, std::shared_ptr<Parameter<T>>>;

        StandardMaterialScript* m_Script;
        std::tuple<ParameterMap<bool>, ParameterMap<MaterialBlendFactor::Enum>, ParameterMap<DepthTestFunc::Enum>,
                   ParameterMap<float>, ParameterMap<b2Vec2>, ParameterMap<b2Vec3>, ParameterMap<b2Vec4>,
                   ParameterMap<b2Mat44>, ParameterMap<ZUtil::Colour<float>>, ParameterMap<TextureValue>>
            m_Parameters;
        std::vector<std::shared_ptr<StandardMaterialParameterBase>> m_Unnamed;
        // Every parameter of the script's at construction, in type and name
        // order: what Apply uploads.
        std::vector<StandardMaterialParameterBase*> m_ApplyList;

        Parameter<ZUtil::Colour<float>>* m_Colour;
        Parameter<TextureValue>* m_Texture;
        Parameter<b2Vec2>* m_TextureInvSize;
        Parameter<b2Vec4>* m_ClipPlane;
        Parameter<b2Mat44>* m_ModelViewProjection;
        Parameter<b2Mat44>* m_ModelView;
        Parameter<b2Mat44>* m_Model;
        Parameter<bool>* m_Blend;
        Parameter<MaterialBlendFactor::Enum>* m_BlendSource;
        Parameter<MaterialBlendFactor::Enum>* m_BlendDestination;
        Parameter<bool>* m_AutoPremultipliedAlpha;
        Parameter<float>* m_LineWidth;
        Parameter<bool>* m_DepthWrite;
        Parameter<bool>* m_DepthTest;
        Parameter<DepthTestFunc::Enum>* m_DepthFunc;
    };
}
