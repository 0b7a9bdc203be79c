#pragma once
#include "ZRenderer/RenderTextureDescriptor.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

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
        size_t GetTextureCount() const { return m_Owned.size(); }
        size_t GetFreeCount() const { return m_Free.size(); }

    private:
        bool IsStale(const RenderTextureDescriptor& descriptor) const;

        IRenderer& m_Renderer;
        std::map<IRenderTexture*, std::unique_ptr<IRenderTexture>> m_Owned;
        std::multimap<RenderTextureDescriptor, IRenderTexture*, RenderTextureDescriptorLess> m_Free;
        std::map<IRenderTexture*, RenderTextureDescriptor> m_InUse;
    };
}
