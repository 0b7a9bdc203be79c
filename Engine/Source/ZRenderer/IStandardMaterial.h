#pragma once
#include "ZRenderer/IMaterial.h"

#include <cstdint>

namespace ZRenderer
{
    // Typed access to the standard parameters of a material: colour,
    // texture, blending, line width and depth state. Every accessor reads or
    // writes the material's value only; GL sees it at the next draw.
    class IStandardMaterial : public IMaterial
    {
    public:
        virtual const ZUtil::Colour<float>& GetColour() const = 0;
        virtual void SetColour(const ZUtil::Colour<float>& colour) = 0;
        virtual float GetAlpha() const = 0;
        // Keeps red, green and blue.
        virtual void SetAlpha(float alpha) = 0;
        virtual const ITexture2D* GetTexture() const = 0;
        virtual void SetTexture(const ITexture2D* texture) = 0;
        // 0 (One, Zero), 1 (SrcAlpha, OneMinusSrcAlpha), 2 (One,
        // OneMinusSrcAlpha), 3 (One, One), 4 (SrcAlpha, One), 5 (Zero,
        // SrcColour), 6 (OneMinusDstColour, OneMinusSrcColour), each through
        // SetBlendFactors; any other mode changes nothing.
        virtual void SetBlendMode(int32_t mode) = 0;
        // Enables blending, then sets both factors.
        virtual void SetBlendFactors(MaterialBlendFactor::Enum source, MaterialBlendFactor::Enum destination) = 0;
        virtual void EnableBlending() = 0;
        virtual void DisableBlending() = 0;
        virtual bool IsBlendingEnabled() const = 0;
        virtual void SetBlendingEnabled(bool enabled) = 0;
        virtual MaterialBlendFactor::Enum GetBlendSourceFactor() const = 0;
        virtual void SetBlendSourceFactor(MaterialBlendFactor::Enum factor) = 0;
        virtual MaterialBlendFactor::Enum GetBlendDestinationFactor() const = 0;
        virtual void SetBlendDestinationFactor(MaterialBlendFactor::Enum factor) = 0;
        virtual bool GetAutoPremultipliedAlpha() const = 0;
        virtual void SetAutoPremultipliedAlpha(bool enabled) = 0;
        virtual float GetLineWidth() const = 0;
        virtual void SetLineWidth(float width) = 0;
        virtual bool IsDepthWriteEnabled() const = 0;
        virtual void SetDepthWriteEnabled(bool enabled) = 0;
        virtual bool IsDepthTestEnabled() const = 0;
        virtual void SetDepthTestEnabled(bool enabled) = 0;
        virtual DepthTestFunc::Enum GetDepthTestFunc() const = 0;
        virtual void SetDepthTestFunc(DepthTestFunc::Enum func) = 0;
    };
}
