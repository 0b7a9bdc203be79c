/*
 * Builds every OpenGL ES 2 object the engine asks for: renderers, textures, render targets,
 * materials, material scripts and index and vertex buffers. CreateRenderer reads the standard
 * shader source from the host's resource directory and builds the factory's two standard scripts
 * against the new renderer, and CreateMaterial then picks one of them for each new
 * StandardMaterial. Scripts loaded by path go through one process-wide map, so each path is read
 * and compiled once until the cache is cleared. Buffers asked for in client memory become
 * SimpleBuffers, and the rest become GL buffers tied to the host's renderer.
 */
#include "ZRenderer/OpenGLES2/RendererFactory.h"

#include "ZRenderer/BufferAttribute.h"
#include "ZRenderer/IImage2D.h"
#include "ZRenderer/IMaterialScript.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/MakeVertexAttributes.h"
#include "ZRenderer/OpenGLES2/OpenGLES2SimpleBuffer.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/StandardMaterial.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/SimpleBuffer.h"
#include "ZRenderer/SimpleRenderTarget.h"
#include "ZRenderer/VertexFormat.h"
#include "ZLog/Log.h"
#include "ZLog/LogLevel.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/TextReader.h"
#include "ZUtil/Utf8.h"

#include <map>
#include <string>

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        // Scripts loaded by path, shared by every factory; keys compare
        // exactly, so two spellings of one file are two entries.
        std::map<std::wstring, std::unique_ptr<IMaterialScript>>& ScriptCache()
        {
            // A function-local static is built on first use and lives until the process exits.
            // Entries own their scripts, and a null entry records a path whose script failed to
            // build.
            static std::map<std::wstring, std::unique_ptr<IMaterialScript>> cache;
            return cache;
        }

        // Returns the whole file as one string, or an empty string on any exception, so callers
        // never see a read error and build from empty text instead.
        std::string ReadText(const std::wstring& path)
        {
            try
            {
                return ZUtil::TextReader::OpenFile(path)->ReadAll();
            }
            catch (const ZUtil::DataException& e)
            {
                // A file that is not a regular one (a FIFO, a folder): the
                // script then fails to build, and this says why.
                ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", std::string("Shader not read: ") + e.what() + ".");
                return std::string();
            }
            catch (const std::exception&)
            {
                // Any other failure gives the same empty text but writes nothing to the log.
                return std::string();
            }
        }

        Renderer* HostRenderer(IRenderHost* host)
        {
            // A null host gives a null renderer. Otherwise the static_cast takes the host's
            // renderer to be this back end's Renderer without checking.
            return host != nullptr ? static_cast<Renderer*>(host->GetRenderer()) : nullptr;
        }
    }

    RendererFactory::RendererFactory(IRenderHost* host) : m_Host(host) {}

    RendererFactory::~RendererFactory()
    {
        // Destroying the scripts deletes their GL programs and shaders. The cache is process-wide,
        // so this also deletes scripts loaded through any other factory, and no pointer from
        // GetMaterialScript may be used afterwards.
        m_PlainScript.reset();
        m_BatchableScript.reset();
        ClearMaterialScriptCache();
    }

    std::unique_ptr<IRenderer> RendererFactory::CreateRenderer()
    {
        // Both standard scripts keep the renderer's raw pointer, so the caller must keep the
        // returned renderer alive while this factory holds them.
        auto renderer = std::make_unique<Renderer>(this);

        const std::filesystem::path path =
            m_Host->GetResourceDirectory() / "Media" / "Shaders" / "StandardMaterialScript.shader";
        const std::string source = ReadText(ZUtil::FromUtf8(path.string()));

        // The flag is read only while a StandardMaterialScript is constructed. It is set for the
        // first build and cleared before the second, which also keeps scripts built later through
        // GetMaterialScript from seeing it.
        StandardMaterialScript::HaxDefine() = true;
        m_BatchableScript = std::make_unique<StandardMaterialScript>(renderer.get(), source);
        m_BatchableScript->MarkBatchable();
        StandardMaterialScript::HaxDefine() = false;
        m_PlainScript = std::make_unique<StandardMaterialScript>(renderer.get(), source);
        return renderer;
    }

    std::unique_ptr<ITexture2D> RendererFactory::CreateTextureFromImage(
        const IImage2D<ZUtil::Colour<unsigned char>>* image, int32_t format, int32_t wrapS, int32_t wrapT,
        int32_t minFilter, int32_t magFilter)
    {
        // A null image yields no texture. Otherwise the texture is sized from the image and filled
        // with its pixels in the given format.
        if (image == nullptr)
            return nullptr;
        std::unique_ptr<ITexture2D> texture =
            CreateTexture(image->GetWidth(), image->GetHeight(), format, wrapS, wrapT, minFilter, magFilter);
        if (texture)
            texture->SetImage(image, format);
        return texture;
    }

    std::unique_ptr<ITexture2D> RendererFactory::CreateTexture(uint32_t width, uint32_t height, int32_t format,
                                                                int32_t wrapS, int32_t wrapT, int32_t minFilter,
                                                                int32_t magFilter)
    {
        return std::make_unique<Texture2D>(m_Host, width, height, format, wrapS, wrapT, minFilter, magFilter);
    }

    std::unique_ptr<ITexture2D> RendererFactory::LoadTexture(ZUtil::BinaryReader& reader)
    {
        return std::make_unique<Texture2D>(m_Host, reader);
    }

    std::unique_ptr<IRenderTexture> RendererFactory::CreateRenderTexture(uint32_t width, uint32_t height, int32_t,
                                                                          int32_t format, int32_t wrapS,
                                                                          int32_t wrapT, int32_t minFilter,
                                                                          int32_t magFilter)
    {
        return std::make_unique<Texture2D>(m_Host, width, height, format, wrapS, wrapT, minFilter, magFilter);
    }

    std::unique_ptr<IRenderTarget> RendererFactory::CreateRenderTarget(IRenderBuffer* colour, IRenderBuffer* depth)
    {
        return std::make_unique<SimpleRenderTarget>(colour, depth);
    }

    std::unique_ptr<IRenderBuffer> RendererFactory::CreateRenderBuffer(int32_t, uint32_t, uint32_t)
    {
        // This back end makes no render buffers, and callers always get null.
        return nullptr;
    }

    std::unique_ptr<IMaterial> RendererFactory::CreateMaterial(bool plain)
    {
        // A plain request uses the plain script when it exists and otherwise falls back to the
        // batchable one. Before CreateRenderer both are null, so no material is made.
        StandardMaterialScript* script = plain && m_PlainScript ? m_PlainScript.get() : m_BatchableScript.get();
        if (script == nullptr)
            return nullptr;
        return std::make_unique<StandardMaterial>(script);
    }

    IMaterialScript* RendererFactory::GetMaterialScript(const std::wstring& path)
    {
        auto& cache = ScriptCache();
        // Lookup uses the exact path string. A hit returns the cached script, even when that entry
        // is null from an earlier failed build.
        const auto found = cache.find(path);
        if (found != cache.end())
            return found->second.get();
        MaterialScriptResult result;
        // The build result is dropped here. A failed build still gets an entry, so the same path
        // is not read or compiled again until the cache is cleared.
        std::unique_ptr<IMaterialScript> script = CreateMaterialScript(ReadText(path), result);
        IMaterialScript* raw = script.get();
        cache.emplace(path, std::move(script));
        return raw;
    }

    void RendererFactory::ClearMaterialScriptCache() { ScriptCache().clear(); }

    std::unique_ptr<IMaterialScript> RendererFactory::CreateMaterialScript(const std::string& source,
                                                                           MaterialScriptResult& result)
    {
        // The script is built against the host's renderer with whatever HaxDefine holds at the
        // time, which is false after CreateRenderer.
        auto script = std::make_unique<StandardMaterialScript>(HostRenderer(m_Host), source);
        result = script->GetResult();
        // The result names the script only when its program linked. On failure the caller still
        // gets the result, and the unlinked script is destroyed when this returns.
        if (result.script == nullptr)
            return nullptr;
        return script;
    }

    std::unique_ptr<IMaterial> RendererFactory::CreateStandardMaterial(IMaterialScript* script)
    {
        // Only this back end's script type is accepted, and a null script also gives null from the
        // cast.
        auto* standard = dynamic_cast<StandardMaterialScript*>(script);
        if (standard == nullptr)
            return nullptr;
        return std::make_unique<StandardMaterial>(standard);
    }

    std::unique_ptr<IBuffer> RendererFactory::CreateIndexBuffer(uint32_t flags, int32_t indexType, uint32_t count,
                                                                int32_t)
    {
        // Only unsigned byte and unsigned short indices are accepted. Any other type returns null,
        // which the filling overload passes on.
        if (indexType != BufferAttributeType::UnsignedByte && indexType != BufferAttributeType::UnsignedShort)
            return nullptr;
        BufferAttributeList attributes;
        attributes.push_back(std::make_unique<BufferAttribute>(VertexIndexAttributeName, 0, indexType));
        // Client memory is chosen only when flags equals ClientMemory exactly, and ClientMemory
        // combined with any other flag goes to a GL buffer. Either way, IndexData is added.
        if (flags == BufferFlags::ClientMemory)
            return std::make_unique<SimpleBuffer>(BufferFlags::ClientMemory | BufferFlags::IndexData,
                                                  std::move(attributes), count);
        return std::make_unique<OpenGLES2SimpleBuffer>(HostRenderer(m_Host), flags | BufferFlags::IndexData,
                                                       std::move(attributes), count);
    }

    std::unique_ptr<IBuffer> RendererFactory::CreateIndexBuffer(uint32_t flags, int32_t indexType,
                                                                const BufferReadView& indices, int32_t extra)
    {
        std::unique_ptr<IBuffer> buffer = CreateIndexBuffer(flags, indexType, indices.GetCount(), extra);
        if (!buffer)
            return nullptr;
        // The buffer was sized from the view's count, so the copy fills attribute 0 completely
        // before Unlock ends the write.
        ZUtil::CopyArray(buffer->LockAttributeWrite(0, BufferAccess::Write), indices);
        buffer->Unlock();
        return buffer;
    }

    std::unique_ptr<IBuffer> RendererFactory::CreateVertexBuffer(uint32_t flags, uint32_t format, uint32_t count,
                                                                 int32_t)
    {
        BufferAttributeList attributes;
        MakeVertexAttributes(format, attributes);
        // Unlike index buffers, any flags with the ClientMemory bit set give a SimpleBuffer.
        // VertexData is added in both cases.
        if ((flags & BufferFlags::ClientMemory) != 0)
            return std::make_unique<SimpleBuffer>(flags | BufferFlags::VertexData, std::move(attributes), count);
        return std::make_unique<OpenGLES2SimpleBuffer>(HostRenderer(m_Host), flags | BufferFlags::VertexData,
                                                       std::move(attributes), count);
    }

    std::unique_ptr<IBuffer> RendererFactory::CreateVertexBuffer(uint32_t flags, uint32_t format,
                                                                 const BufferReadView& vertices, int32_t extra)
    {
        std::unique_ptr<IBuffer> buffer = CreateVertexBuffer(flags, format, vertices.GetCount(), extra);
        if (!buffer)
            return nullptr;
        // The whole vertex range is locked for writing, filled from the view, then unlocked before
        // the buffer is returned.
        ZUtil::CopyArray(buffer->LockWrite(BufferAccess::Write), vertices);
        buffer->Unlock();
        return buffer;
    }
}
