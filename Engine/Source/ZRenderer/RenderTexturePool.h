#pragma once
#include "ZRenderer/RenderTextureDescriptor.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ZRenderer
{
    class IRenderer;
    class IRenderTexture;

    // Keeps the render textures it creates and hands them out again: a caller
    // acquires a texture by describing it, draws into it and releases it.
    // The pool owns every texture it creates until the pool is destroyed,
    // except screen-sized ones of a stale size, which go when they are free
    // and the screen size has changed. Destroy the pool before the renderer.
    //
    // The application forwards one notification to it: OnScreenResized.
    class RenderTexturePool
    {
    public:
        explicit RenderTexturePool(IRenderer& renderer);
        ~RenderTexturePool();

        RenderTexturePool(const RenderTexturePool&) = delete;
        RenderTexturePool& operator=(const RenderTexturePool&) = delete;

        // A free texture of the same width, height and depth format, or a new
        // one from the factory; null when the factory makes none.
        IRenderTexture* Acquire(const RenderTextureDescriptor& descriptor);
        IRenderTexture* AcquireSized(uint32_t width, uint32_t height, int32_t depthFormat, int32_t colourFormat,
                                     int32_t setting1, int32_t setting2, int32_t setting3, int32_t setting4);
        // The screen's size and colour format, and its depth format when
        // withDepth is set.
        IRenderTexture* AcquireScreenSized(bool withDepth, int32_t setting1, int32_t setting2, int32_t setting3,
                                           int32_t setting4);
        // Textures the pool did not hand out are ignored.
        void Release(IRenderTexture* texture);

        // Width and height of the renderer's default target.
        std::pair<uint32_t, uint32_t> GetScreenSize() const;

        // Free screen-sized textures of another size than the screen's now
        // are destroyed (the size given is not used: the default target's
        // is read); handed-out ones go when they are released.
        void OnScreenResized(const b2Vec2& size);

        // Textures the pool holds, handed out or not.
        size_t GetTextureCount() const { return m_Textures.size(); }
        size_t GetFreeCount() const;

    private:
        // One record per texture the pool made. Handing a texture out and
        // taking it back only flips inUse and stores the request, so a frame
        // that captures the screen allocates nothing; pools hold a handful
        // of textures, so a scan is the cheapest search.
        struct Entry
        {
            std::unique_ptr<IRenderTexture> texture;
            RenderTextureDescriptor descriptor; // the last request it answered
            bool inUse = false;
        };

        bool IsStale(const RenderTextureDescriptor& descriptor) const;

        IRenderer& m_Renderer;
        std::vector<Entry> m_Textures;
    };
}
