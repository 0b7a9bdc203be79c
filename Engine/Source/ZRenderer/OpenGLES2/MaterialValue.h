/*
 * Gives each material value type a trait specialisation made only of static functions, reached by
 * generic code as MaterialValue<T>::Default, Initial, Same and Upload. The bool, blend-factor and
 * depth-function specialisations take Same and a do-nothing Upload from RenderStateValue, so these
 * values never touch a uniform. The six numeric types upload through the matching glUniform call
 * in MaterialValue.cpp. Default and Initial differ for b2Vec4 and Colour, so for these types a
 * parameter left at its Default still compares as changed against a fresh program's uniform.
 */
#pragma once
// What each of the ten material value types means to a GL program: the value
// a parameter starts with, the value a fresh program's uniform holds, how two
// values compare and how one is uploaded.
#include <box2d/b2_math.h>

#include "ZRenderer/MaterialValueTypes.h"
#include "ZUtil/Colour.h"
#include "ZUtil/Matrix44.h"

namespace ZRenderer::OpenGLES2
{
    // Only the specialisations below exist: the primary template is declared but never defined, so
    // naming MaterialValue<T> for any other T does not compile.
    template <class T>
    struct MaterialValue;

    // Values that only the material reads (render state): never uploaded.
    template <class T>
    struct RenderStateValue
    {
        // Uses the type's own operator==, which for bool and the enumerations is plain value
        // equality.
        static bool Same(const T& a, const T& b) { return a == b; }
        // Both parameters are ignored: render state reaches GL through the material's Apply and
        // Renderer::ApplyRenderState, not through a uniform location.
        static void Upload(int, const T&) {}
    };

    template <>
    struct MaterialValue<bool> : RenderStateValue<bool>
    {
        static bool Default() { return false; }
        static bool Initial() { return false; }
    };

    template <>
    struct MaterialValue<MaterialBlendFactor::Enum> : RenderStateValue<MaterialBlendFactor::Enum>
    {
        // An unset factor is GL_ONE, which scales the colour it applies to by one.
        static MaterialBlendFactor::Enum Default() { return MaterialBlendFactor::One; }
        static MaterialBlendFactor::Enum Initial() { return MaterialBlendFactor::One; }
    };

    template <>
    struct MaterialValue<DepthTestFunc::Enum> : RenderStateValue<DepthTestFunc::Enum>
    {
        // Less matches GL's own initial depth function, GL_LESS.
        static DepthTestFunc::Enum Default() { return DepthTestFunc::Less; }
        static DepthTestFunc::Enum Initial() { return DepthTestFunc::Less; }
    };

    // Uniform values compare component by component with float equality,
    // so a NaN component always counts as changed.
    template <>
    struct MaterialValue<float>
    {
        static float Default() { return 0.0f; }
        static float Initial() { return 0.0f; }
        static bool Same(float a, float b) { return a == b; }
        static void Upload(int location, float v);
    };

    template <>
    struct MaterialValue<b2Vec2>
    {
        static b2Vec2 Default() { return b2Vec2(0.0f, 0.0f); }
        static b2Vec2 Initial() { return b2Vec2(0.0f, 0.0f); }
        static bool Same(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }
        static void Upload(int location, const b2Vec2& v);
    };

    template <>
    struct MaterialValue<b2Vec3>
    {
        static b2Vec3 Default() { return b2Vec3(0.0f, 0.0f, 0.0f); }
        static b2Vec3 Initial() { return b2Vec3(0.0f, 0.0f, 0.0f); }
        static bool Same(const b2Vec3& a, const b2Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
        static void Upload(int location, const b2Vec3& v);
    };

    template <>
    struct MaterialValue<b2Vec4>
    {
        // The Default w is 1 while Initial is all zero, so Same(Default(), Initial()) is false.
        static b2Vec4 Default() { return b2Vec4(0.0f, 0.0f, 0.0f, 1.0f); }
        static b2Vec4 Initial() { return b2Vec4(0.0f, 0.0f, 0.0f, 0.0f); }
        static bool Same(const b2Vec4& a, const b2Vec4& b)
        {
            return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
        }
        static void Upload(int location, const b2Vec4& v);
    };

    template <>
    struct MaterialValue<b2Mat44>
    {
        // The identity, so a matrix parameter left unset does not transform anything.
        static b2Mat44 Default() { return b2Mat44::Identity(); }
        static b2Mat44 Initial() { return b2Mat44(); }
        static bool Same(const b2Mat44& a, const b2Mat44& b)
        {
            // All 16 elements are compared with negated ==, so a NaN in any element makes the
            // matrices differ.
            for (int i = 0; i < 16; ++i)
                if (!(a.m[i] == b.m[i]))
                    return false;
            return true;
        }
        static void Upload(int location, const b2Mat44& v);
    };

    template <>
    struct MaterialValue<ZUtil::Colour<float>>
    {
        // Opaque white, which differs from the all-zero Initial in every channel.
        static ZUtil::Colour<float> Default() { return ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f); }
        static ZUtil::Colour<float> Initial() { return ZUtil::Colour<float>(0.0f, 0.0f, 0.0f, 0.0f); }
        // Delegates to Colour's operator==.
        static bool Same(const ZUtil::Colour<float>& a, const ZUtil::Colour<float>& b) { return a == b; }
        static void Upload(int location, const ZUtil::Colour<float>& v);
    };

    template <>
    struct MaterialValue<TextureValue>
    {
        // Textures have only a starting value, null; no Initial, Same or Upload is declared for
        // them, so generic code that calls those cannot be instantiated with TextureValue.
        static TextureValue Default() { return nullptr; }
    };
}
