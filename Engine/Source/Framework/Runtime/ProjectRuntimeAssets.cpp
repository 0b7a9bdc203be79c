// The project runtime's asset caches.
#include "Framework/Assets/AnimationCache.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZEngine/Application.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/TextureFile.h"

namespace App
{
    namespace
    {
        // Without a renderer (tools, tests and fuzzing without a window) a
        // texture is read completely, so the reader stays in step, and makes
        // no texture.
        TextureLoader ParseTexturesOnly()
        {
            return [](ZUtil::BinaryReader& reader) -> std::unique_ptr<ZRenderer::ITexture2D> {
                ZRenderer::OpenGLES2::TextureFile::Read(reader);
                return nullptr;
            };
        }
    }

    TextureGroupCache* ProjectRuntime::GetTextureGroupCache()
    {
        if (!m_TextureGroupCache)
        {
            ZEngine::Application* application = GetApplication();
            ZRenderer::IRendererFactory* factory = application ? application->GetRendererFactory() : nullptr;
            m_TextureGroupCache =
                new TextureGroupCache(this, factory ? LoadThroughFactory(*factory) : ParseTexturesOnly());
        }
        return m_TextureGroupCache;
    }

    AnimationCache* ProjectRuntime::GetAnimationCache()
    {
        if (!m_AnimationCache)
        {
            TextureGroupCache* groups = GetTextureGroupCache(); // made first: it must outlive the sets' reads
            m_AnimationCache = new AnimationCache(this, groups);
        }
        return m_AnimationCache;
    }
}
