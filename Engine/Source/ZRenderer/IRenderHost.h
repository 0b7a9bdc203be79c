#pragma once
#include <box2d/b2_math.h>

#include <filesystem>

namespace ZRenderer
{
    class IRenderer;

    // What the renderer back end needs from the application that owns it:
    // the renderer the application created (textures and scripts made by the
    // factory draw through it), the folder holding "Media", the screen size
    // in pixels and the UI scale. The application implements it; tests use a
    // small host of their own.
    class IRenderHost
    {
    public:
        virtual ~IRenderHost() = default;
        virtual IRenderer* GetRenderer() const = 0;
        virtual std::filesystem::path GetResourceDirectory() const = 0;
        virtual b2Vec2 GetScreenSize() const = 0;
        virtual float GetUIScale() const = 0;
    };
}
