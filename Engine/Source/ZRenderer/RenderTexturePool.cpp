#include "ZRenderer/RenderTexturePool.h"

#include "ZRenderer/IRenderBuffer.h"
#include "ZRenderer/IRenderTarget.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"

namespace ZRenderer
{
    RenderTexturePool::RenderTexturePool(IRenderer& renderer) : m_Renderer(renderer) {}

    RenderTexturePool::~RenderTexturePool()
    {
        // The other containers only point at what m_Owned holds.
        m_Free.clear();
        m_InUse.clear();
        m_Owned.clear();
    }

    IRenderTexture* RenderTexturePool::Acquire(const RenderTextureDescriptor& descriptor)
    {
        const auto free = m_Free.find(descriptor);
        if (free != m_Free.end())
        {
            IRenderTexture* texture = free->second;
            m_InUse[texture] = descriptor;
            m_Free.erase(free);
            return texture;
        }

        IRendererFactory* factory = m_Renderer.GetFactory();
        if (factory == nullptr)
            return nullptr;
        std::unique_ptr<IRenderTexture> created = factory->CreateRenderTexture(
            descriptor.width, descriptor.height, descriptor.depthFormat, descriptor.colourFormat,
            descriptor.settings[0], descriptor.settings[1], descriptor.settings[2], descriptor.settings[3]);
        if (!created)
            return nullptr;
        IRenderTexture* texture = created.get();
        m_Owned.emplace(texture, std::move(created));
        m_InUse[texture] = descriptor;
        return texture;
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
        const auto used = m_InUse.find(texture);
        if (used == m_InUse.end())
            return;
        const RenderTextureDescriptor descriptor = used->second;
        m_InUse.erase(used);
        if (IsStale(descriptor))
            m_Owned.erase(texture);
        else
            m_Free.emplace(descriptor, texture);
    }

    std::pair<uint32_t, uint32_t> RenderTexturePool::GetScreenSize() const
    {
        IRenderTarget* screen = m_Renderer.GetDefaultRenderTarget();
        return {static_cast<uint32_t>(screen->GetWidth()), static_cast<uint32_t>(screen->GetHeight())};
    }

    bool RenderTexturePool::IsStale(const RenderTextureDescriptor& descriptor) const
    {
        if (descriptor.screenSized == 0)
            return false;
        const std::pair<uint32_t, uint32_t> size = GetScreenSize();
        return descriptor.width != size.first || descriptor.height != size.second;
    }

    void RenderTexturePool::OnScreenResized(const b2Vec2&)
    {
        for (auto entry = m_Free.begin(); entry != m_Free.end();)
        {
            if (IsStale(entry->first))
            {
                m_Owned.erase(entry->second);
                entry = m_Free.erase(entry);
            }
            else
            {
                ++entry;
            }
        }
    }
}
