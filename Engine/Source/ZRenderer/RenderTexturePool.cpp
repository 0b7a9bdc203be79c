/*
 * Hands out render textures from a vector of entries, each owning one texture, the request it last
 * answered and an in-use flag. Acquire takes the first free entry whose width, height and depth
 * format equal the request's, marks it in use and stores the request; with no match it has the
 * renderer's factory create a texture and appends it as in use. AcquireSized and
 * AcquireScreenSized only fill a descriptor and call Acquire, the second reading size and formats
 * from the renderer's default target. Release and OnScreenResized both use IsStale, so a
 * screen-sized entry whose size no longer matches the default target is erased instead of being
 * kept free.
 */
#include "ZRenderer/RenderTexturePool.h"

#include "ZRenderer/IRenderBuffer.h"
#include "ZRenderer/IRenderTarget.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"

namespace ZRenderer
{
    RenderTexturePool::RenderTexturePool(IRenderer& renderer) : m_Renderer(renderer) {}

    RenderTexturePool::~RenderTexturePool() = default;

    size_t RenderTexturePool::GetFreeCount() const
    {
        // Counts entries whose inUse is false by a scan over every entry.
        size_t count = 0;
        for (const Entry& entry : m_Textures)
            count += entry.inUse ? 0 : 1;
        return count;
    }

    IRenderTexture* RenderTexturePool::Acquire(const RenderTextureDescriptor& descriptor)
    {
        const RenderTextureDescriptorLess less;
        // First fit in creation order, so among several free matches the oldest entry is reused.
        for (Entry& entry : m_Textures)
        {
            // Two descriptors count as equal when neither is less than the other, so screenSized,
            // colour format and settings play no part. For example, a free 1280x720 screen-sized
            // entry with no depth answers an AcquireSized(1280, 720, 0, ...) request.
            if (entry.inUse || less(entry.descriptor, descriptor) || less(descriptor, entry.descriptor))
                continue;
            entry.inUse = true;
            // Overwriting the stored request means IsStale judges the entry by its latest use: in
            // the example above screenSized becomes 0, so the entry is no longer destroyed on a
            // resize.
            entry.descriptor = descriptor;
            return entry.texture.get();
        }

        // Reached only when no free entry matches; a null factory returns null and leaves the pool
        // unchanged.
        IRendererFactory* factory = m_Renderer.GetFactory();
        if (factory == nullptr)
            return nullptr;
        std::unique_ptr<IRenderTexture> created = factory->CreateRenderTexture(
            descriptor.width, descriptor.height, descriptor.depthFormat, descriptor.colourFormat,
            descriptor.settings[0], descriptor.settings[1], descriptor.settings[2], descriptor.settings[3]);
        // A failed creation also returns null without adding an entry.
        if (!created)
            return nullptr;
        // The new entry is in use from the start. A reallocation of the vector moves the
        // unique_ptrs, not the textures, so pointers handed out earlier still name the same
        // objects.
        m_Textures.push_back(Entry{std::move(created), descriptor, true});
        return m_Textures.back().texture.get();
    }

    IRenderTexture* RenderTexturePool::AcquireSized(uint32_t width, uint32_t height, int32_t depthFormat,
                                                    int32_t colourFormat, int32_t setting1, int32_t setting2,
                                                    int32_t setting3, int32_t setting4)
    {
        RenderTextureDescriptor descriptor;
        descriptor.width = width;
        descriptor.height = height;
        descriptor.depthFormat = depthFormat;
        descriptor.colourFormat = colourFormat;
        descriptor.settings[0] = setting1;
        descriptor.settings[1] = setting2;
        descriptor.settings[2] = setting3;
        descriptor.settings[3] = setting4;
        return Acquire(descriptor);
    }

    IRenderTexture* RenderTexturePool::AcquireScreenSized(bool withDepth, int32_t setting1, int32_t setting2,
                                                          int32_t setting3, int32_t setting4)
    {
        // Example: a 1280x720 default target with withDepth false gives screenSized 1, 1280 by
        // 720, depth format 0 and the colour buffer's format. A missing depth or colour buffer
        // gives 0 for that format.
        IRenderTarget* screen = m_Renderer.GetDefaultRenderTarget();
        const IRenderBuffer* colour = screen->GetColourBuffer();
        const IRenderBuffer* depth = screen->GetDepthBuffer();
        const std::pair<uint32_t, uint32_t> size = GetScreenSize();
        RenderTextureDescriptor descriptor;
        descriptor.screenSized = 1;
        descriptor.width = size.first;
        descriptor.height = size.second;
        descriptor.depthFormat = withDepth && depth != nullptr ? depth->GetDepthFormat() : 0;
        descriptor.colourFormat = colour != nullptr ? colour->GetColourFormat() : 0;
        descriptor.settings[0] = setting1;
        descriptor.settings[1] = setting2;
        descriptor.settings[2] = setting3;
        descriptor.settings[3] = setting4;
        return Acquire(descriptor);
    }

    void RenderTexturePool::Release(IRenderTexture* texture)
    {
        // Only an in-use entry holding exactly this pointer is acted on; a texture already
        // released or never handed out leaves the pool unchanged.
        for (auto entry = m_Textures.begin(); entry != m_Textures.end(); ++entry)
        {
            if (entry->texture.get() != texture || !entry->inUse)
                continue;
            // Erasing destroys the texture through its unique_ptr, so the caller's pointer must
            // not be used after Release.
            if (IsStale(entry->descriptor))
                m_Textures.erase(entry);
            else
                entry->inUse = false;
            // Return at once: after erase the loop iterator is invalid.
            return;
        }
    }

    std::pair<uint32_t, uint32_t> RenderTexturePool::GetScreenSize() const
    {
        IRenderTarget* screen = m_Renderer.GetDefaultRenderTarget();
        return {static_cast<uint32_t>(screen->GetWidth()), static_cast<uint32_t>(screen->GetHeight())};
    }

    bool RenderTexturePool::IsStale(const RenderTextureDescriptor& descriptor) const
    {
        // Only screen-sized requests can go stale; sized ones are kept whatever the screen does.
        if (descriptor.screenSized == 0)
            return false;
        const std::pair<uint32_t, uint32_t> size = GetScreenSize();
        // Example: an entry made at 1280x720 is stale once the default target reports 1920x1080.
        return descriptor.width != size.first || descriptor.height != size.second;
    }

    void RenderTexturePool::OnScreenResized(const b2Vec2&)
    {
        // erase returns the next iterator, so the loop advances only when nothing was removed;
        // in-use entries stay until their Release.
        for (auto entry = m_Textures.begin(); entry != m_Textures.end();)
        {
            if (!entry->inUse && IsStale(entry->descriptor))
                entry = m_Textures.erase(entry);
            else
                ++entry;
        }
    }
}
