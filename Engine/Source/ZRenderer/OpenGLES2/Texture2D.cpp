/*
 * Creates, fills and reads back OpenGL 2-D textures: the empty-texture and file constructors both
 * delegate to a host-only constructor, then bind through MakeCurrent, set filters and wrap, and
 * upload level data. Filter, mip and wrap setters keep members in step with GL and skip unchanged
 * values. Each GL call routes through the renderer's caches while LiveRenderer reports it alive,
 * and falls back to direct GL once it is gone. Release clears those caches, deletes the GL name
 * and drops the render targets; the destructor and the file constructor's failure path both use
 * it.
 */
#include "ZRenderer/OpenGLES2/Texture2D.h"

#include <epoxy/gl.h>

#include <map>
#include <tuple>
#include <vector>

#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IRenderTarget.h"
#include "ZRenderer/RGBA32Image2D.h"
#include "ZRenderer/SimpleRenderTarget.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureMipMode.h"
#include "ZRenderer/TextureWrap.h"
#include "ZRenderer/OpenGLES2/ImageBytes.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/TextureFile.h"
#include "ZRenderer/OpenGLES2/TextureGL.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        // Source and the two line constants go to ZUtil::Throw as its source and line arguments,
        // so each texture-creating constructor reports its own place.
        const char* const Source = "ZRenderer/OpenGLES2/Texture2D";
        constexpr int EmptyTextureNameLine = 357;
        constexpr int FileTextureNameLine = 823;

        // Image conversions reuse one buffer instead of allocating per upload.
        std::vector<unsigned char>& Scratch()
        {
            // Each conversion overwrites this buffer, so its contents only hold between a
            // conversion and the upload right after it.
            static std::vector<unsigned char> bytes;
            return bytes;
        }

        uint32_t GenerateName(int line)
        {
            GLuint name = 0;
            glGenTextures(1, &name);
            // Zero is never a valid texture name, so it marks failure; the caller's line travels
            // with the exception.
            if (name == 0)
                ZUtil::Throw<ZUtil::OpenGLESException>(Source, line, "failed to create texture");
            return name;
        }

        // (minification filter, mip mode) of a file's GL minification filter.
        std::pair<int32_t, int32_t> MinFilterOfFile(uint32_t glFilter)
        {
            switch (glFilter)
            {
            case GL_LINEAR: return {TextureFilter::Linear, TextureMipMode::None};
            case GL_NEAREST_MIPMAP_NEAREST: return {TextureFilter::Nearest, TextureMipMode::Nearest};
            case GL_LINEAR_MIPMAP_NEAREST: return {TextureFilter::Linear, TextureMipMode::Nearest};
            case GL_NEAREST_MIPMAP_LINEAR: return {TextureFilter::Nearest, TextureMipMode::Linear};
            case GL_LINEAR_MIPMAP_LINEAR: return {TextureFilter::Linear, TextureMipMode::Linear};
            // Any other value, GL_NEAREST included, gives nearest filtering without mipmaps; for
            // example GL_LINEAR_MIPMAP_NEAREST maps to (Linear, Nearest).
            default: return {TextureFilter::Nearest, TextureMipMode::None};
            }
        }
    }

    // The renderer's lifetime token is taken once here, so LiveRenderer can later tell whether
    // m_Renderer is still alive; a host without a renderer leaves an empty weak pointer, which
    // reads as expired.
    Texture2D::Texture2D(IRenderHost* host)
        : m_Renderer(static_cast<Renderer*>(host->GetRenderer())),
          m_RendererLifetime(m_Renderer != nullptr ? m_Renderer->GetLifetime() : std::weak_ptr<const void>()),
          m_Format(TextureFormat::None)
    {
    }

    Renderer* Texture2D::LiveRenderer() const { return m_RendererLifetime.expired() ? nullptr : m_Renderer; }

    void Texture2D::SetUnpackAlignmentOne()
    {
        // Going through the renderer keeps its cached pixel-store state in step with GL; once it
        // is gone only GL is set.
        if (Renderer* renderer = LiveRenderer())
            renderer->SetPixelStore(GL_UNPACK_ALIGNMENT, 1);
        else
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }

    Texture2D::Texture2D(IRenderHost* host, uint32_t width, uint32_t height, int32_t format, int32_t wrapS,
                         int32_t wrapT, int32_t minFilter, int32_t magFilter)
        : Texture2D(host)
    {
        m_Name = GenerateName(EmptyTextureNameLine);
        MakeCurrent();
        // All five settings start at -1, so each setter here reaches GL; SetMipMode first records
        // None without a GL call because the min filter is still -1, and SetMinFilter then applies
        // the combined minification value once.
        SetMipMode(TextureMipMode::None);
        SetMinFilter(minFilter);
        SetMagFilter(magFilter);
        SetWrapS(wrapS);
        SetWrapT(wrapT);
        m_Width = width;
        m_Height = height;
        const GLenum glFormat = GLFormatOf(format);
        // A null data pointer allocates level 0 without content, which rendering into it and
        // SetSubImage need.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height), 0, glFormat, GL_UNSIGNED_BYTE, nullptr);
        m_Format = format;
        // The colour buffer reads size and format through the texture, so it follows later
        // SetImage changes.
        m_ColourBuffer = std::make_unique<ColourBuffer>(*this);
    }

    Texture2D::Texture2D(IRenderHost* host, ZUtil::BinaryReader& reader) : Texture2D(host)
    {
        const float uiScale = host->GetUIScale();
        // Read and check the whole file before GL sees any of it.
        TextureFile file = TextureFile::Read(reader);
        const TextureFileFormat::Header& h = file.header;

        // The name is made only after the whole file has been read, so a bad file throws before
        // any GL object exists.
        m_Name = GenerateName(FileTextureNameLine);
        // From here a failure must remove the name and the unit-0 record MakeCurrent leaves on the
        // renderer; Release does both before the exception is rethrown.
        try
        {
            MakeCurrent();
            int32_t minFilter, mipMode, magFilter;
            if (uiScale == 1.5f)
            {
                minFilter = magFilter = TextureFilter::Linear;
                // For example, a five-level file at scale 1.5 gets linear filtering with linear
                // mips, while a single-level file gets no mips.
                mipMode = h.levelCount > 1 ? TextureMipMode::Linear : TextureMipMode::None;
            }
            else
            {
                magFilter = h.magFilter == GL_LINEAR ? TextureFilter::Linear : TextureFilter::Nearest;
                std::tie(minFilter, mipMode) = MinFilterOfFile(h.minFilter);
            }
            // The min filter goes first: it applies nothing while the mip mode is still -1, so
            // SetMipMode then sends the pair in one GL call.
            SetMinFilter(minFilter);
            SetMagFilter(magFilter);
            SetMipMode(mipMode);

            // Set directly rather than through SetWrapS; recording the members keeps the setters
            // in step, so a later SetWrapS(Clamp) costs no GL call.
            m_WrapS = m_WrapT = TextureWrap::Clamp;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

            m_Width = h.width;
            m_Height = h.height;
            m_HeaderFlag = h.headerFlag != 0;

            // Level rows are tightly packed; GL's default alignment of 4 would misread rows whose
            // byte length is not a multiple of 4.
            SetUnpackAlignmentOne();
            for (uint32_t i = 0; i < h.levelCount; ++i)
            {
                std::vector<char>& bytes = file.levels[i];
                const auto w = static_cast<GLsizei>(TextureFileFormat::LevelExtent(h.width, i));
                const auto lh = static_cast<GLsizei>(TextureFileFormat::LevelExtent(h.height, i));
                // Compressed levels pass their byte count; uncompressed ones pass the file's
                // format and pixel type.
                if (h.compressed != 0)
                    glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), h.glFormat, w, lh, 0,
                                           static_cast<GLsizei>(bytes.size()), bytes.data());
                else
                    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(h.glFormat), w, lh, 0,
                                 h.glFormat, h.pixelType, bytes.data());
                // Swapping with an empty vector frees each level's memory right after its upload
                // instead of holding every level until the file goes out of scope.
                std::vector<char>().swap(bytes);
            }
            m_Format = TextureFormatOfGL(h.glFormat);
            m_ColourBuffer = std::make_unique<ColourBuffer>(*this);
        }
        catch (...)
        {
            Release();
            throw;
        }
    }

    // The reader lives to the end of the delegated construction.
    Texture2D::Texture2D(IRenderHost* host, const std::wstring& path)
        : Texture2D(host, *ZUtil::BinaryReader::OpenFile(path))
    {
    }

    Texture2D::~Texture2D() { Release(); }

    void Texture2D::Release()
    {
        // Released after its renderer, there are no caches left to clean.
        if (Renderer* renderer = LiveRenderer())
        {
            // The renderer's caches are cleared before the name is deleted, so they never hold
            // this texture or its colour buffer once GL may reuse the name.
            if (m_ColourBuffer)
                renderer->ForgetRenderBuffer(m_ColourBuffer.get());
            renderer->ForgetTexture(this);
        }
        // Zeroing the name makes a second Release harmless; that happens when the file constructor
        // fails, because the delegated construction had finished and the destructor still runs.
        if (m_Name != 0)
        {
            const GLuint name = m_Name;
            glDeleteTextures(1, &name);
            m_Name = 0;
        }
        // The targets are built on the colour buffer, so they are dropped along with it.
        m_ReadbackTarget.reset();
        m_ColourBuffer.reset();
        m_RenderTarget.reset();
    }

    std::shared_ptr<Texture2D> Texture2D::Load(IRenderHost* host, const std::wstring& path)
    {
        // Entries are keyed by the exact path string and never erased; an entry whose texture has
        // died stays expired until that path loads again. The host matters only when the file is
        // actually read.
        static std::map<std::wstring, std::weak_ptr<Texture2D>> loaded;
        std::weak_ptr<Texture2D>& entry = loaded[path];
        if (std::shared_ptr<Texture2D> texture = entry.lock())
            return texture;
        // If the constructor throws, the entry stays empty and the exception reaches the caller.
        auto texture = std::make_shared<Texture2D>(host, path);
        entry = texture;
        return texture;
    }

    void Texture2D::MakeCurrent()
    {
        // The unit is selected even when the texture is bound already: a draw
        // may have left another unit active, and GL would then change the
        // texture bound there.
        Renderer* renderer = LiveRenderer();
        if (renderer == nullptr)
        {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m_Name);
            return;
        }
        // The texture is first recorded on unit 0, then unit 0 is made active, then bound.
        renderer->SetUnitTexture(0, this);
        renderer->SetActiveTextureUnit(0);
        renderer->BindTextureUnit(0);
    }

    void Texture2D::SetMagFilter(int32_t filter)
    {
        if (filter == m_MagFilter)
            return;
        m_MagFilter = filter;
        MakeCurrent();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GLMagFilterOf(filter)));
    }

    void Texture2D::SetMinFilter(int32_t filter)
    {
        if (filter == m_MinFilter)
            return;
        m_MinFilter = filter;
        ApplyMinFilter();
    }

    void Texture2D::SetMipMode(int32_t mode)
    {
        if (mode == m_MipMode)
            return;
        m_MipMode = mode;
        ApplyMinFilter();
    }

    void Texture2D::ApplyMinFilter()
    {
        // GL takes a single minification value covering both the filter and the mip mode, so
        // nothing is sent until both have been set at least once.
        if (m_MinFilter == -1 || m_MipMode == -1)
            return;
        MakeCurrent();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        static_cast<GLint>(GLMinFilterOf(m_MinFilter, m_MipMode)));
    }

    void Texture2D::SetWrapS(int32_t wrap)
    {
        if (wrap == m_WrapS)
            return;
        m_WrapS = wrap;
        MakeCurrent();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GLWrapOf(wrap)));
    }

    void Texture2D::SetWrapT(int32_t wrap)
    {
        if (wrap == m_WrapT)
            return;
        m_WrapT = wrap;
        MakeCurrent();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GLWrapOf(wrap)));
    }

    void Texture2D::SetImage(const Image* image, int32_t format)
    {
        // A null or empty image leaves the texture as it was, as does a failed conversion to the
        // requested format.
        if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0)
            return;
        std::vector<unsigned char>& bytes = Scratch();
        if (!ImageToBytes(*image, format, bytes))
            return;
        MakeCurrent();
        SetUnpackAlignmentOne();
        const GLenum glFormat = GLFormatOf(format);
        // Level 0 is replaced whole, so the texture takes the image's size and the new format.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), static_cast<GLsizei>(image->GetWidth()),
                     static_cast<GLsizei>(image->GetHeight()), 0, glFormat, GL_UNSIGNED_BYTE, bytes.data());
        m_Width = image->GetWidth();
        m_Height = image->GetHeight();
        m_Format = format;
    }

    void Texture2D::SetSubImage(uint32_t x, uint32_t y, const Image* image)
    {
        if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0)
            return;
        // Compared by subtraction so no sum can overflow; for example, a 256-wide texture at x 200
        // takes at most 56 columns, so a 64-wide image is refused. The image is converted to the
        // texture's existing format.
        if (x >= m_Width || y >= m_Height || image->GetWidth() > m_Width - x || image->GetHeight() > m_Height - y)
            return;
        std::vector<unsigned char>& bytes = Scratch();
        if (!ImageToBytes(*image, m_Format, bytes))
            return;
        MakeCurrent();
        SetUnpackAlignmentOne();
        glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                        static_cast<GLsizei>(image->GetWidth()), static_cast<GLsizei>(image->GetHeight()),
                        GLFormatOf(m_Format), GL_UNSIGNED_BYTE, bytes.data());
    }

    void Texture2D::Fill(const ZUtil::Colour<unsigned char>& colour)
    {
        std::vector<unsigned char>& bytes = Scratch();
        // Rebuilds level 0 at the current size and format with every pixel set to the colour; when
        // ColourToBytes fails the texture is left as it was.
        if (!ColourToBytes(colour, m_Width, m_Height, m_Format, bytes))
            return;
        MakeCurrent();
        SetUnpackAlignmentOne();
        const GLenum glFormat = GLFormatOf(m_Format);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), static_cast<GLsizei>(m_Width),
                     static_cast<GLsizei>(m_Height), 0, glFormat, GL_UNSIGNED_BYTE, bytes.data());
    }

    std::unique_ptr<Texture2D::Image> Texture2D::ReadPixels()
    {
        // Reading back needs the renderer's framebuffers.
        Renderer* renderer = LiveRenderer();
        if (renderer == nullptr)
            return nullptr;
        // Made on first use and kept until Release; the pixels come from the framebuffer that
        // renders into this texture.
        if (!m_ReadbackTarget)
            m_ReadbackTarget = renderer->GetFactory()->CreateRenderTarget(m_ColourBuffer.get(), nullptr);
        renderer->SetRenderTarget(m_ReadbackTarget.get());
        // Pack alignment 1 matches the tightly packed RGBA buffer below.
        renderer->SetPixelStore(GL_PACK_ALIGNMENT, 1);
        // Widening to size_t before multiplying keeps large sizes from wrapping in 32 bits; for
        // example, 4096 by 4096 needs 67,108,864 bytes. The buffer starts zero-filled.
        const size_t size = size_t(m_Width) * m_Height * 4;
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]());
        glReadPixels(0, 0, static_cast<GLsizei>(m_Width), static_cast<GLsizei>(m_Height), GL_RGBA,
                     GL_UNSIGNED_BYTE, bytes.get());
        // Pixels are always four RGBA bytes each whatever the texture's format, in GL's order from
        // the bottom row up.
        return std::make_unique<RGBA32Image2D>(m_Width, m_Height, std::move(bytes));
    }

    IRenderTarget* Texture2D::GetRenderTarget()
    {
        // Made on the first request and kept until Release.
        if (!m_RenderTarget)
            m_RenderTarget = std::make_unique<SimpleRenderTarget>(m_ColourBuffer.get(), nullptr);
        return m_RenderTarget.get();
    }

    void AttachColourBuffer(const IRenderBuffer* colourBuffer)
    {
        // dynamic_cast gives null both for a null pointer and for a buffer of another kind, and
        // name 0 then detaches.
        const auto* buffer = dynamic_cast<const Texture2D::ColourBuffer*>(colourBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               buffer != nullptr ? buffer->GetTexture().GetName() : 0, 0);
    }
}
