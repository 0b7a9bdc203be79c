/*
 * Draws for the GL ES 2 backend and keeps a shadow copy of GL state: program, buffers, per-unit
 * textures, capabilities, blend, depth, scissor, viewport, clear values and alignment. Setters
 * call GL only when a value changes. Submit hands draw calls to the batcher or to Draw. Draw
 * expands quads and outline types through generated 16-bit indices and ends in DrawArrays or
 * DrawElements, which resolve ranges, require a built program and let Prepare bind textures,
 * attributes and render state. Offscreen targets share a ten-entry least-recently-used framebuffer
 * pool keyed by buffer addresses. Setters that would alter queued draws flush the batcher first.
 * ResetState and OnContextRecreated bring the cache back in line with GL.
 */
#include "ZRenderer/OpenGLES2/Renderer.h"

#include "ZLog/Log.h"
#include "ZRenderer/BufferAttributeType.h"
#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IBufferAttribute.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IndexBounds.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/DebugPrimitiveBatcher.h"
#include "ZRenderer/OpenGLES2/DrawCallBatcher.h"
#include "ZRenderer/OpenGLES2/DynamicBatcher.h"
#include "ZRenderer/OpenGLES2/GeneratedIndexArray.h"
#include "ZRenderer/OpenGLES2/OpenGLES2Buffer.h"
#include "ZRenderer/OpenGLES2/OpenGLES2DrawCall.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/OpenGLES2/StandardMaterial.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZRenderer/VertexFormat.h"
#include "ZUtil/Colour.h"
#include "ZUtil/MatrixMath.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace ZRenderer::OpenGLES2
{
    namespace
    {
        // Up to ten distinct colour-and-depth pairs keep their attachments at once; an eleventh
        // pair evicts the least recently bound one.
        constexpr int FramebufferPoolSize = 10;
        constexpr int32_t ScreenDepthFormat = 16;
        constexpr int32_t ScreenColourFormat = TextureFormat::RGB;

        // The texture must be this backend's Texture2D. Null gives name 0, which leaves the unit
        // with no texture bound.
        GLuint TextureName(const ITexture2D* texture)
        {
            return texture != nullptr ? static_cast<const Texture2D*>(texture)->GetName() : 0;
        }

        // GL mode and the fewest vertices (or indices) worth a draw, for the
        // primitive types GL draws directly.
        bool DirectMode(int32_t type, GLenum& mode, uint32_t& minimum)
        {
            // Returns false for the types that need generated indices. The minimum lets callers
            // drop draws too short to form a single primitive, such as two vertices drawn as
            // triangles.
            switch (type)
            {
            case PrimitiveType::Points: mode = GL_POINTS; minimum = 1; return true;
            case PrimitiveType::Lines: mode = GL_LINES; minimum = 2; return true;
            case PrimitiveType::LineStrip: mode = GL_LINE_STRIP; minimum = 2; return true;
            case PrimitiveType::Triangles: mode = GL_TRIANGLES; minimum = 3; return true;
            case PrimitiveType::TriangleStrip: mode = GL_TRIANGLE_STRIP; minimum = 3; return true;
            case PrimitiveType::TriangleFan: mode = GL_TRIANGLE_FAN; minimum = 3; return true;
            default: return false;
            }
        }

        // Colour is stored as four bytes. The Colour slot is normalised, so byte 255 reaches the
        // shader as 1.0.
        GLenum AttributeGLType(int32_t type)
        {
            switch (type)
            {
            case BufferAttributeType::UnsignedByte:
            case BufferAttributeType::Colour: return GL_UNSIGNED_BYTE;
            case BufferAttributeType::UnsignedShort: return GL_UNSIGNED_SHORT;
            case BufferAttributeType::Float:
            case BufferAttributeType::Float2:
            case BufferAttributeType::Float3:
            case BufferAttributeType::Float4: return GL_FLOAT;
            default: return GL_BYTE;
            }
        }

        // Shader attribute locations, as the material scripts bind them.
        struct VertexAttributeSlot
        {
            const char* name;
            GLuint location;
            // GL_TRUE makes GL map unsigned integer data into 0..1 before the shader sees it.
            GLboolean normalised;
            // The constant the shader reads when the buffer lacks this attribute: Position's w is
            // 1 and Colour is opaque white.
            GLfloat defaults[4];
            // Set for texture coordinates, which are sent with glVertexAttrib2fv, so GL itself
            // fills z with 0 and w with 1.
            bool twoComponentDefault;
        };

        // These locations 0 to 5 must match the six that BuildMaterialScriptProgram binds before
        // linking.
        const VertexAttributeSlot kAttributeSlots[] = {
            {PositionAttributeName, 0, GL_FALSE, {0.0f, 0.0f, 0.0f, 1.0f}, false},
            {ColourAttributeName, 1, GL_TRUE, {1.0f, 1.0f, 1.0f, 1.0f}, false},
            {TexCoordsAttributeName, 2, GL_FALSE, {0.0f, 0.0f, 0.0f, 0.0f}, true},
            {TexCoords2AttributeName, 3, GL_FALSE, {0.0f, 0.0f, 0.0f, 0.0f}, true},
            {TexCoords3AttributeName, 4, GL_FALSE, {0.0f, 0.0f, 0.0f, 0.0f}, true},
            {TexCoords4AttributeName, 5, GL_FALSE, {0.0f, 0.0f, 0.0f, 0.0f}, true},
        };

        // Only GL is changed here; the caller keeps the cache in step, as ApplyRenderState does by
        // copying wanted into current afterwards.
        void SetCapability(GLenum capability, bool wanted, bool current)
        {
            if (wanted == current)
                return;
            if (wanted)
                glEnable(capability);
            else
                glDisable(capability);
        }

        bool HasExtension(const char* wanted)
        {
            // Below 3.0 there is no indexed extension query: walk the one
            // space-separated string instead.
            if (epoxy_gl_version() >= 30)
            {
                GLint count = 0;
                glGetIntegerv(GL_NUM_EXTENSIONS, &count);
                // There is one indexed string per extension name, each compared whole.
                for (GLint i = 0; i < count; ++i)
                {
                    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
                    if (name != nullptr && std::strcmp(name, wanted) == 0)
                        return true;
                }
                return false;
            }
            const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
            if (all == nullptr)
                return false;
            const size_t length = std::strlen(wanted);
            // Tokens are compared whole. Seeking "GL_EXT_a" in "GL_EXT_ab GL_EXT_a" skips the
            // first token (9 characters, not 8) and matches the second, where a plain substring
            // search would stop at the first.
            for (const char* p = all; *p != '\0';)
            {
                const char* end = std::strchr(p, ' ');
                // The last token has no space after it, so its length runs to the terminator. Two
                // spaces in a row give an empty token, which never matches a non-empty name.
                const size_t n = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
                if (n == length && std::strncmp(p, wanted, n) == 0)
                    return true;
                if (end == nullptr)
                    break;
                p = end + 1;
            }
            return false;
        }

        // The material's standard form when its program built. Program 0
        // would draw through the fixed-function pipeline of a compatibility
        // context (or with whatever program is current), so such a material
        // draws nothing.
        StandardMaterial* DrawableMaterial(IMaterial* material)
        {
            // Any other kind of IMaterial yields null and so draws nothing.
            auto* standard = dynamic_cast<StandardMaterial*>(material);
            if (standard == nullptr)
                return nullptr;
            // The script is taken to be a StandardMaterialScript without a check.
            const auto* script = static_cast<const StandardMaterialScript*>(standard->GetScript());
            return script != nullptr && script->GetProgram() != 0 ? standard : nullptr;
        }

        // Negative, zero and NaN sizes give 0, since NaN > 0 is false; 1280.7 truncates to 1280.
        int32_t ScreenDimension(float value) { return value > 0.0f ? static_cast<int32_t>(static_cast<uint32_t>(value)) : 0; }
    }

    // A context must be current, because the extension query, the pool's glGenFramebuffers and
    // ReadPixelStore all call GL here. m_Lifetime is the token whose weak copies let buffers
    // detect that the renderer is gone. ReadPixelStore runs last so that the alignment cache
    // starts equal to GL's real values.
    Renderer::Renderer(RendererFactory* factory)
        : m_Factory(factory), m_Lifetime(std::make_shared<int>(0)),
          m_ScreenColour(RenderBufferKind::ScreenColour, 0, 0, ScreenDepthFormat, ScreenColourFormat),
          m_ScreenDepth(RenderBufferKind::ScreenDepth, 0, 0, ScreenDepthFormat, ScreenColourFormat),
          m_DefaultTarget(&m_ScreenColour, &m_ScreenDepth), m_CurrentColour(&m_ScreenColour),
          m_CurrentDepth(&m_ScreenDepth), m_CurrentTarget(&m_ScreenColour, &m_ScreenDepth)
    {
        m_FramebufferFetch = HasExtension("GL_EXT_shader_framebuffer_fetch");
        // Culling starts off in GL; ResetState does the same.
        glDisable(GL_CULL_FACE);
        m_DebugDraw = std::make_unique<DebugPrimitiveBatcher>(this);

        const b2Vec2 size = m_Factory->GetHost()->GetScreenSize();
        // This sets the screen buffers' sizes before any target is used. The pool is still empty
        // at this point, so no entry is unkeyed yet.
        OnScreenResized(size);

        BuildFramebufferPool();

        m_Batcher = std::make_unique<DynamicBatcher>(*this);
        ReadPixelStore();
    }

    Renderer::~Renderer()
    {
        // The batcher, which was built with *this, is destroyed before the textures and index
        // arrays below.
        m_Batcher.reset();
        m_BoundTextures.clear();
        m_WantedTextures.clear();
        m_DefaultTexture.reset();
        m_TrisAsLines.reset();
        m_QuadsAsTris.reset();
        m_QuadsAsLines.reset();
        // Entries with name 0 hold no framebuffer and are skipped.
        for (const PooledFramebuffer& entry : m_FramebufferPool)
            if (entry.name != 0)
                glDeleteFramebuffers(1, &entry.name);
        m_FramebufferPool.clear();
    }

    // Needs a current context and a factory that can make textures. Until this runs,
    // ResetUnitTexture binds nothing and Draw drops quads and outline types.
    void Renderer::CreateDefaultResources()
    {
        // A 16×16 opaque white image, so sampling the default texture reads 1 in every channel.
        Image2D<ZUtil::Colour<unsigned char>> white(16, 16);
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 16; ++x)
                white.SetPixel(x, y, ZUtil::Colour<unsigned char>(255, 255, 255, 255));
        m_DefaultTexture = m_Factory->CreateTextureFromImage(&white, TextureFormat::RGBA, TextureWrap::Clamp,
                                                             TextureWrap::Clamp, TextureFilter::Linear,
                                                             TextureFilter::Linear);

        m_TrisAsLines = std::make_unique<GeneratedIndexArray<TrisAsLines>>(*m_Factory);
        m_QuadsAsTris = std::make_unique<GeneratedIndexArray<QuadsAsTris>>(*m_Factory);
        m_QuadsAsLines = std::make_unique<GeneratedIndexArray<QuadsAsLines>>(*m_Factory);
        m_QuadsAsTris->Reserve(200);
    }

    IRendererFactory* Renderer::GetFactory() const { return m_Factory; }

    void Renderer::SetRenderTarget(IRenderTarget* target)
    {
        // A null target selects the screen.
        if (target == nullptr)
            target = &m_DefaultTarget;
        IRenderBuffer* colour = target->GetColourBuffer();
        IRenderBuffer* depth = target->GetDepthBuffer();
        // The framebuffer is switched only when a buffer differs. Queued draws were meant for the
        // old target, so the batcher is flushed before the switch.
        if (colour != m_CurrentColour || depth != m_CurrentDepth)
        {
            FlushIfBatching();
            BindFramebufferFor(colour, depth);
            m_CurrentColour = colour;
            m_CurrentDepth = depth;
        }
        // The viewport is always reset to the whole colour buffer, e.g. 1280×720 for the screen; a
        // target without a colour buffer gets 0×0.
        const int32_t width = m_CurrentColour != nullptr ? m_CurrentColour->GetWidth() : 0;
        const int32_t height = m_CurrentColour != nullptr ? m_CurrentColour->GetHeight() : 0;
        SetViewport(0, 0, width, height);
    }

    // The screen pair binds framebuffer 0; other pairs use the pool, which is kept in
    // most-recently-used order. Example: if the pool holds pairs A to J and pair K is bound, the
    // last entry (least recently used) is rekeyed to K, moved to the front and attached afresh.
    // Binding a pair already in the pool only moves it to the front and keeps its attachments.
    void Renderer::BindFramebufferFor(IRenderBuffer* colour, IRenderBuffer* depth)
    {
        if (colour == &m_ScreenColour && depth == &m_ScreenDepth)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glCheckFramebufferStatus(GL_FRAMEBUFFER);
            return;
        }

        auto hit = std::find_if(m_FramebufferPool.begin(), m_FramebufferPool.end(),
                                [&](const PooledFramebuffer& e) { return e.colour == colour && e.depth == depth; });
        const bool newlyKeyed = hit == m_FramebufferPool.end();
        if (newlyKeyed)
        {
            // The pool must hold entries for there to be a last one to reuse; BuildFramebufferPool
            // gives ten.
            hit = std::prev(m_FramebufferPool.end());
            hit->colour = colour;
            hit->depth = depth;
        }
        m_FramebufferPool.splice(m_FramebufferPool.begin(), m_FramebufferPool, hit);
        PooledFramebuffer& entry = m_FramebufferPool.front();
        glBindFramebuffer(GL_FRAMEBUFFER, entry.name);
        if (newlyKeyed)
        {
            // A null colour buffer leaves the framebuffer with no colour texture.
            if (colour != nullptr)
                AttachColourBuffer(colour);
            else
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            // Offscreen targets render without depth.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        }
        // The error is only logged: the incomplete framebuffer stays bound and later draws go to
        // it.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", "Framebuffer is invalid.");
    }

    IRenderTarget* Renderer::GetCurrentRenderTarget()
    {
        // One object is refreshed on each call, so a pointer kept from an earlier call shows the
        // latest buffers.
        m_CurrentTarget.SetColourBuffer(m_CurrentColour);
        m_CurrentTarget.SetDepthBuffer(m_CurrentDepth);
        return &m_CurrentTarget;
    }

    void Renderer::Clear(uint32_t flags, const ZUtil::Colour<float>& colour, float depth)
    {
        GLbitfield bits = 0;
        if (flags & ClearFlags::Colour)
        {
            // Colours are compared as bytes: two colours that give the same four bytes count as
            // equal, and GL keeps the earlier floats.
            const std::array<uint8_t, 4> bytes{{ZUtil::ChannelToByte(colour.r), ZUtil::ChannelToByte(colour.g),
                                                ZUtil::ChannelToByte(colour.b), ZUtil::ChannelToByte(colour.a)}};
            if (bytes != m_ClearColour)
            {
                glClearColor(colour.r, colour.g, colour.b, colour.a);
                m_ClearColour = bytes;
            }
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (flags & ClearFlags::Depth)
        {
            // glClear of depth obeys the depth mask, so writing is switched on and recorded. The
            // next ApplyRenderState switches it off again for a material that wants no depth
            // writes.
            if (!m_CurrentState.depthWrite)
            {
                glDepthMask(GL_TRUE);
                m_CurrentState.depthWrite = true;
            }
            if (depth != m_ClearDepth)
            {
                glClearDepth(depth);
                m_ClearDepth = depth;
            }
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        // With no recognised flag there is no GL call.
        if (bits != 0)
            glClear(bits);
    }

    void Renderer::ResetState()
    {
        glDisable(GL_CULL_FACE);
        // What GL has bound is unknown (a new context has the window's own
        // framebuffer): target the screen for certain, and key every pooled
        // framebuffer anew on its next use.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_CurrentColour = &m_ScreenColour;
        m_CurrentDepth = &m_ScreenDepth;
        for (PooledFramebuffer& entry : m_FramebufferPool)
        {
            entry.colour = nullptr;
            entry.depth = nullptr;
        }
        m_CurrentState = GLRenderState();
        m_ScissorEnabled = false;
        // Widths and heights of -1 make the first real box differ from the cache, so it is always
        // sent; the viewport below uses the same approach.
        m_Scissor = {{0, 0, -1, -1}};
        m_ClipEnabled = false;
        m_ClipPlane = {{0.0f, 0.0f, 0.0f, 1.0f}};
        // With both texture lists empty, GL is taken to have nothing bound, and the next Prepare
        // binds every unit the material asks for.
        m_BoundTextures.clear();
        m_WantedTextures.clear();
        // Program 0 makes the next nonzero UseProgram reach GL.
        m_Program = 0;
        ReadPixelStore();
        // These are GL's initial clear colour and clear depth.
        m_ClearColour = {{0, 0, 0, 0}};
        m_ClearDepth = 1.0f;
        m_Viewport = {{0, 0, -1, -1}};
        m_ArrayBuffer = 0;
        m_ElementArrayBuffer = 0;
        // Unit 0 is GL's initial active unit.
        m_ActiveUnit = 0;
    }

    void Renderer::OnContextRecreated()
    {
        ResetState();
        // Framebuffer objects are not shared between contexts: the old names
        // mean nothing in the new one (and are not deleted there).
        BuildFramebufferPool();
    }

    // Old names are dropped without glDeleteFramebuffers. The new entries start unkeyed, so each
    // one is attached on its first use.
    void Renderer::BuildFramebufferPool()
    {
        m_FramebufferPool.clear();
        GLuint names[FramebufferPoolSize] = {};
        glGenFramebuffers(FramebufferPoolSize, names);
        for (GLuint name : names)
            m_FramebufferPool.push_back(PooledFramebuffer{nullptr, nullptr, name});
    }

    void Renderer::OnScreenResized(const b2Vec2& size)
    {
        // Goes through ScreenDimension, so negative or NaN sizes become 0.
        m_ScreenColour.SetWidth(ScreenDimension(size.x));
        m_ScreenColour.SetHeight(ScreenDimension(size.y));
        m_ScreenDepth.SetWidth(ScreenDimension(size.x));
        m_ScreenDepth.SetHeight(ScreenDimension(size.y));
        // Every pooled framebuffer is unkeyed and gets attached afresh on its next bind.
        for (PooledFramebuffer& entry : m_FramebufferPool)
        {
            entry.colour = nullptr;
            entry.depth = nullptr;
        }
    }

    std::unique_ptr<IDrawCall> Renderer::CreateDrawCall(int32_t primitiveType, const BufferRange& vertices,
                                                        const BufferRange& indices, IMaterial* material)
    {
        // The draw call keeps this renderer and finds its attributes once, on construction.
        return std::make_unique<OpenGLES2DrawCall>(this, primitiveType, vertices, indices, material);
    }

    void Renderer::Submit(IDrawCall* drawCall)
    {
        // A null draw call is ignored.
        if (drawCall == nullptr)
            return;
        // The batcher receives the model-view-projection matrix as it stands at submission.
        if (m_Batching && m_Batcher)
            m_Batcher->Submit(drawCall, GetModelViewProjectionMatrix());
        else
            Draw(drawCall->GetPrimitiveType(), drawCall->GetVertices(), drawCall->GetIndices(),
                 drawCall->GetMaterial());
    }

    void Renderer::Draw(int32_t primitiveType, const BufferRange& vertices, const BufferRange& indices,
                        IMaterial* material)
    {
        GLenum mode = 0;
        uint32_t minimum = 0;
        const bool direct = DirectMode(primitiveType, mode, minimum);
        // Indexed draws accept only the types GL draws directly; an indexed quad or outline draw
        // is dropped.
        if (indices.buffer != nullptr)
        {
            if (direct)
                DrawElements(primitiveType, vertices, indices, material, true);
            return;
        }
        if (direct)
        {
            DrawArrays(primitiveType, vertices, material);
            return;
        }

        GeneratedIndexArrayBase* generated = nullptr;
        // Both outline types become lines; only Quads become triangles.
        int32_t drawnAs = PrimitiveType::Lines;
        switch (primitiveType)
        {
        case PrimitiveType::TrianglesAsLines: generated = m_TrisAsLines.get(); break;
        case PrimitiveType::Quads:
            generated = m_QuadsAsTris.get();
            drawnAs = PrimitiveType::Triangles;
            break;
        case PrimitiveType::QuadsAsLines: generated = m_QuadsAsLines.get(); break;
        default: return;
        }
        // The generated arrays are null until CreateDefaultResources has run.
        if (generated == nullptr)
            return;

        // The generated indices are 16-bit: a range beyond their reach is
        // drawn in pieces of whole primitives rather than letting them wrap.
        const BufferRange resolved = vertices.Resolve();
        // Example: if GetMaxVertices returns 400 and 1000 vertices are drawn, the parts start at
        // 0, 400 and 800 and hold 400, 400 and 200 vertices.
        const uint32_t piece = generated->GetMaxVertices();
        if (resolved.buffer == nullptr || resolved.count <= piece)
        {
            // A range that does not resolve still goes through; DrawElements then finds no vertex
            // buffer and returns.
            DrawOwnIndices(drawnAs, vertices, generated->GetIndices(vertices), material);
            return;
        }
        for (uint32_t done = 0; done < resolved.count; done += piece)
        {
            const BufferRange part(resolved.buffer, resolved.first + done, std::min(piece, resolved.count - done),
                                   resolved.attributeMask);
            DrawOwnIndices(drawnAs, part, generated->GetIndices(part), material);
        }
    }

    // Generated indices skip the index check because they are built for exactly this range.
    // Without an index buffer the call falls back to Draw with no indices; for Lines or Triangles
    // that ends in DrawArrays, which draws the vertices in order.
    void Renderer::DrawOwnIndices(int32_t primitiveType, const BufferRange& vertices, const BufferRange& indices,
                                  IMaterial* material)
    {
        GLenum mode = 0;
        uint32_t minimum = 0;
        if (indices.buffer != nullptr && DirectMode(primitiveType, mode, minimum))
            DrawElements(primitiveType, vertices, indices, material, false);
        else
            Draw(primitiveType, vertices, indices, material);
    }

    bool Renderer::IndicesFit(IBuffer& indexBuffer, const BufferRange& indices, uint32_t vertexCount)
    {
        // The largest index the buffer holds settles nearly every draw; only
        // a buffer holding one too large is read, over the drawn range alone
        // (its other indices may belong to other vertices).
        if (indexBuffer.GetLargestIndex() < vertexCount)
            return true;
        // Example: with 4 vertices and a largest buffer index of 7, the drawn slice is scanned.
        // Indices within 0..3 pass, but a 4 anywhere in the slice refuses the draw.
        const IBufferAttribute* attribute = indexBuffer.GetAttribute(0);
        const BufferReadView view = indexBuffer.LockAttributeRead(attribute);
        const BufferReadView drawn =
            view.IsValid() ? view.Slice(indices.first, indices.count) : BufferReadView();
        const uint32_t largest = FindLargestIndex(drawn, attribute->GetType());
        indexBuffer.Unlock();
        // A buffer that cannot be read refuses the draw as well.
        if (drawn.IsValid() && largest < vertexCount)
            return true;
        ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "",
                                        "Draw refused: index " + std::to_string(largest) + " is past the " +
                                            std::to_string(vertexCount) + " vertices it draws from.");
        return false;
    }

    // Each draw that reaches this point takes the next number, counting from 0. It passes only if
    // firstDraw ≤ n < lastDraw, and a negative bound leaves that side open. With firstDraw 2 and
    // lastDraw 4, draws 0 and 1 are skipped, 2 and 3 are drawn, and 4 onward are skipped. The
    // count is taken before any other check, so a draw refused later still uses up a number.
    // passNext lets one draw through without taking a number.
    bool Renderer::PassesDrawWindow()
    {
        RenderState& s = m_RenderState;
        if (s.passNext)
        {
            s.passNext = false;
            return true;
        }
        const bool skip = (s.firstDraw >= 0 && s.drawCounter < s.firstDraw) ||
                          (s.lastDraw >= 0 && s.drawCounter >= s.lastDraw);
        ++s.drawCounter;
        return !skip;
    }

    void Renderer::DrawArrays(int32_t primitiveType, const BufferRange& vertices, IMaterial* material)
    {
        if (!PassesDrawWindow())
            return;
        const BufferRange resolved = vertices.Resolve();
        StandardMaterial* standard = DrawableMaterial(material);
        if (resolved.buffer == nullptr || standard == nullptr)
            return;
        GLenum mode = 0;
        uint32_t minimum = 0;
        DirectMode(primitiveType, mode, minimum);
        if (resolved.count < minimum)
            return;
        uint32_t count = resolved.count;
        // Partial primitives are trimmed: 7 vertices drawn as lines give 6, and 8 drawn as
        // triangles give 6. Strips and fans need no trimming.
        if (mode == GL_LINES)
            count -= count % 2;
        else if (mode == GL_TRIANGLES)
            count -= count % 3;

        Prepare(standard, resolved);
        // The draw starts at 0 because Prepare has already pointed each attribute at the range's
        // first vertex.
        glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    }

    void Renderer::DrawElements(int32_t primitiveType, const BufferRange& vertices, const BufferRange& indices,
                                IMaterial* material, bool checkIndices)
    {
        if (!PassesDrawWindow())
            return;
        const BufferRange resolvedVertices = vertices.Resolve();
        const BufferRange resolvedIndices = indices.Resolve();
        IBuffer* indexBuffer = resolvedIndices.buffer;
        // An index buffer must hold exactly one attribute, the index.
        if (indexBuffer == nullptr || indexBuffer->GetAttributeCount() != 1)
            return;
        GLenum mode = 0;
        uint32_t minimum = 0;
        DirectMode(primitiveType, mode, minimum);
        StandardMaterial* standard = DrawableMaterial(material);
        if (resolvedIndices.count < minimum || resolvedVertices.buffer == nullptr || standard == nullptr)
            return;

        const IBufferAttribute* attribute = indexBuffer->GetAttribute(0);
        const int32_t indexType = attribute->GetType();
        GLenum glType;
        // Only 8-bit and 16-bit indices are drawn; any other index type draws nothing.
        if (indexType == BufferAttributeType::UnsignedByte)
            glType = GL_UNSIGNED_BYTE;
        else if (indexType == BufferAttributeType::UnsignedShort)
            glType = GL_UNSIGNED_SHORT;
        else
            return;
        // GL would read vertices past the end of the buffer's memory.
        if (checkIndices && !IndicesFit(*indexBuffer, resolvedIndices, resolvedVertices.count))
            return;

        const void* address = nullptr;
        bool locked = false;
        // An index buffer with a GL mirror is uploaded if stale and then bound. Its byte offset is
        // passed as the pointer, which GL reads as an offset into the bound buffer.
        if (auto* glBuffer = dynamic_cast<OpenGLES2Buffer*>(indexBuffer->GetImplementation()))
        {
            glBuffer->Upload();
            BindElementArrayBuffer(glBuffer->GetName());
            uint32_t offset = 0;
            uint32_t stride = 0;
            glBuffer->GetAttributePointer(resolvedIndices.first, attribute, offset, stride);
            address = reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
        }
        else
        {
            // For client-memory indices the element binding must be 0 so that GL reads the pointer
            // as a memory address. The lock is held until glDrawElements has read the indices.
            UnbindElementArrayBuffer();
            const BufferReadView view = indexBuffer->LockAttributeRead(attribute);
            if (!view.IsValid())
                return;
            locked = true;
            address = view.At(resolvedIndices.first);
        }

        Prepare(standard, resolvedVertices);
        glDrawElements(mode, static_cast<GLsizei>(resolvedIndices.count), glType, address);
        if (locked)
            indexBuffer->Unlock();
    }

    void Renderer::Prepare(StandardMaterial* material, const BufferRange& vertices)
    {
        GLRenderState wanted;

        // The list keeps its size while its entries are nulled, so the loop below unbinds units
        // that the material no longer uses.
        std::fill(m_WantedTextures.begin(), m_WantedTextures.end(), nullptr);
        // Apply fills wanted and may request textures for units; nothing reaches GL until the loop
        // below.
        material->Apply(*this, wanted);
        // Walking the longer list covers both newly used units and units that must be emptied.
        const size_t units = std::max(m_BoundTextures.size(), m_WantedTextures.size());
        for (size_t unit = 0; unit < units; ++unit)
            BindTextureUnit(static_cast<uint32_t>(unit));

        // With no array buffer bound, the attribute pointers below are client memory addresses.
        UnbindArrayBuffer();
        // Callers have already checked that the range has a buffer.
        IBuffer* buffer = vertices.buffer;
        for (const VertexAttributeSlot& slot : kAttributeSlots)
        {
            const IBufferAttribute* attribute = buffer->FindAttribute(slot.name);
            BufferReadView view;
            // The range's attribute mask can exclude an attribute the buffer has, which is then
            // treated as absent.
            if (attribute != nullptr && vertices.HasAttribute(attribute->GetIndex()))
                view = buffer->LockAttributeRead(attribute);
            if (view.IsValid())
            {
                const int32_t type = attribute->GetType();
                glVertexAttribPointer(slot.location, static_cast<GLint>(GetAttributeTypeComponents(type)),
                                      AttributeGLType(type), slot.normalised, static_cast<GLsizei>(view.GetStride()),
                                      view.At(vertices.first));
                glEnableVertexAttribArray(slot.location);
            }
            else
            {
                if (slot.twoComponentDefault)
                    glVertexAttrib2fv(slot.location, slot.defaults);
                else
                    glVertexAttrib4fv(slot.location, slot.defaults);
                // With its array disabled, the attribute reads the constant just set.
                glDisableVertexAttribArray(slot.location);
            }
        }
        buffer->Unlock();

        ApplyRenderState(wanted);
    }

    void Renderer::ApplyRenderState(const GLRenderState& wanted)
    {
        GLRenderState& current = m_CurrentState;
        SetCapability(GL_BLEND, wanted.blend, current.blend);
        SetCapability(GL_CULL_FACE, wanted.cullFace, current.cullFace);
        SetCapability(GL_DEPTH_TEST, wanted.depthTest, current.depthTest);
        SetCapability(GL_DITHER, wanted.dither, current.dither);
        SetCapability(GL_POLYGON_OFFSET_FILL, wanted.polygonOffsetFill, current.polygonOffsetFill);
        SetCapability(GL_SAMPLE_ALPHA_TO_COVERAGE, wanted.sampleAlphaToCoverage, current.sampleAlphaToCoverage);
        SetCapability(GL_SAMPLE_COVERAGE, wanted.sampleCoverage, current.sampleCoverage);
        SetCapability(GL_STENCIL_TEST, wanted.stencilTest, current.stencilTest);
        // Blend factors are sent only while blending is on.
        if (wanted.blend && (wanted.blendSourceFactor != current.blendSourceFactor ||
                             wanted.blendDestinationFactor != current.blendDestinationFactor))
            glBlendFunc(wanted.blendSourceFactor, wanted.blendDestinationFactor);
        if (wanted.depthWrite != current.depthWrite)
            glDepthMask(wanted.depthWrite ? GL_TRUE : GL_FALSE);
        if (wanted.lineWidth != current.lineWidth)
            glLineWidth(wanted.lineWidth);
        if (wanted.depthFunc != current.depthFunc)
            glDepthFunc(wanted.depthFunc);

        // The current factors stay the last ones GL received.
        const uint32_t source = wanted.blend ? wanted.blendSourceFactor : current.blendSourceFactor;
        const uint32_t destination = wanted.blend ? wanted.blendDestinationFactor : current.blendDestinationFactor;
        current = wanted;
        current.blendSourceFactor = source;
        current.blendDestinationFactor = destination;
    }

    void Renderer::SetBatcher(std::unique_ptr<DrawCallBatcher> batcher)
    {
        // The old batcher is flushed whether or not batching is on. A null batcher makes Submit
        // draw at once.
        if (m_Batcher)
            m_Batcher->Flush();
        m_Batcher = std::move(batcher);
    }

    void Renderer::FlushIfBatching()
    {
        if (m_Batching && m_Batcher)
            m_Batcher->Flush();
    }

    void Renderer::SetBatching(bool batching)
    {
        if (batching == m_Batching)
            return;
        // The flush does anything only when batching was on, that is, when it is being turned off.
        FlushIfBatching();
        m_Batching = batching;
    }

    void Renderer::Flush() { FlushIfBatching(); }

    void Renderer::EndFrame(int32_t)
    {
        Flush();
        // Recycling comes after the frame's last flush.
        if (m_Batcher)
            m_Batcher->Recycle();
    }

    void Renderer::GetScissor(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const
    {
        // After ResetState this reports -1 for width and height until a scissor is set.
        x = m_Scissor[0];
        y = m_Scissor[1];
        width = m_Scissor[2];
        height = m_Scissor[3];
    }

    void Renderer::SetScissorEnabled(bool enabled)
    {
        if (enabled == m_ScissorEnabled)
            return;
        // Queued draws are flushed first so that they keep the scissor they were submitted under.
        FlushIfBatching();
        if (enabled)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        m_ScissorEnabled = enabled;
    }

    void Renderer::SetScissor(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        const std::array<int32_t, 4> box{{x, y, width, height}};
        if (box == m_Scissor)
            return;
        // The flush keeps queued draws on the old box.
        FlushIfBatching();
        glScissor(x, y, width, height);
        m_Scissor = box;
    }

    // The first int is ignored. While a clip is enabled, further calls are ignored, so DisableClip
    // must come first to change the plane.
    void Renderer::SetClipRect(int32_t, float a, float b, float c, float d)
    {
        if (m_ClipEnabled)
            return;
        FlushIfBatching();
        m_ClipEnabled = true;
        b2Mat44 inverse;
        GetModelViewMatrix().GetInverse(inverse);
        // The plane is multiplied by the inverse of the model-view at this moment; later
        // model-view changes do not alter the stored plane.
        const b2Vec4 plane = ZUtil::Multiply(b2Vec4(a, b, c, d), inverse);
        m_ClipPlane = {{plane.x, plane.y, plane.z, plane.w}};
    }

    void Renderer::DisableClip(int32_t)
    {
        if (!m_ClipEnabled)
            return;
        FlushIfBatching();
        m_ClipEnabled = false;
    }

    bool Renderer::IsClipEnabled(int32_t) const { return m_ClipEnabled; }

    void Renderer::GetClipRect(int32_t, float& a, float& b, float& c, float& d) const
    {
        a = m_ClipPlane[0];
        b = m_ClipPlane[1];
        c = m_ClipPlane[2];
        d = m_ClipPlane[3];
    }

    // Example: with left 0 and right 800, m[0] = 2/800 = 0.0025 and m[12] = -(0+800)/800 = -1, so
    // x = 0 maps to -1 and x = 800 maps to 1. Elements 12 to 14 hold the translation in GL's
    // column-major layout.
    void Renderer::SetOrthographic(float left, float right, float bottom, float top, float near, float far)
    {
        b2Mat44 m;
        m.m[0] = 2.0f / (right - left);
        m.m[5] = 2.0f / (top - bottom);
        m.m[10] = 1.0f / (near - far);
        m.m[12] = -(left + right) / (right - left);
        m.m[13] = -(bottom + top) / (top - bottom);
        m.m[14] = -far / (near - far);
        m.m[15] = 1.0f;
        // Only the top of the projection stack is replaced.
        m_Projection.GetMatrix() = m;
    }

    void Renderer::PushOrthographic(float left, float right, float bottom, float top, float near, float far)
    {
        // Pushing first keeps the previous projection for PopProjection.
        m_Projection.Push();
        SetOrthographic(left, right, bottom, top, near, far);
    }

    const b2Mat44& Renderer::PopProjection()
    {
        // The matrix returned is the one restored by the pop.
        m_Projection.Pop();
        return m_Projection.GetMatrix();
    }

    const b2Mat44& Renderer::GetModelMatrix() const { return m_Model.GetMatrix(); }

    const b2Mat44& Renderer::GetModelViewMatrix() const
    {
        // Recomputed on every call into a cached member, so the reference stays valid only until
        // the next call; the product is View·Model.
        m_ModelView = ZUtil::Multiply(m_View.GetMatrix(), m_Model.GetMatrix());
        return m_ModelView;
    }

    const b2Mat44& Renderer::GetModelViewProjectionMatrix() const
    {
        // Projection·View·Model, built fresh on each call.
        m_ModelViewProjection =
            ZUtil::Multiply(m_Projection.GetMatrix(), ZUtil::Multiply(m_View.GetMatrix(), m_Model.GetMatrix()));
        return m_ModelViewProjection;
    }

    void Renderer::UseProgram(uint32_t program)
    {
        // The same program again makes no GL call.
        if (program == m_Program)
            return;
        glUseProgram(program);
        m_Program = program;
    }

    void Renderer::SetActiveTextureUnit(uint32_t unit)
    {
        if (unit == m_ActiveUnit)
            return;
        glActiveTexture(GL_TEXTURE0 + unit);
        m_ActiveUnit = unit;
    }

    void Renderer::SetUnitTexture(uint32_t unit, const ITexture2D* texture)
    {
        // The texture is only recorded here; GL sees it when Prepare runs BindTextureUnit. Any new
        // slots in between are filled with null.
        if (unit >= m_WantedTextures.size())
            m_WantedTextures.resize(unit + 1, nullptr);
        m_WantedTextures[unit] = texture;
    }

    // The default texture is null until CreateDefaultResources has made the white texture.
    void Renderer::ResetUnitTexture(uint32_t unit) { SetUnitTexture(unit, m_DefaultTexture.get()); }

    void Renderer::BindTextureUnit(uint32_t unit)
    {
        const ITexture2D* bound = unit < m_BoundTextures.size() ? m_BoundTextures[unit] : nullptr;
        const ITexture2D* wanted = unit < m_WantedTextures.size() ? m_WantedTextures[unit] : nullptr;
        // Textures are compared by pointer. The active unit changes only when a bind is actually
        // needed.
        if (bound == wanted)
            return;
        SetActiveTextureUnit(unit);
        glBindTexture(GL_TEXTURE_2D, TextureName(wanted));
        if (unit >= m_BoundTextures.size())
            m_BoundTextures.resize(unit + 1, nullptr);
        m_BoundTextures[unit] = wanted;
    }

    // Clears the texture from every unit that holds it or is set to receive it, binding 0 there.
    // Otherwise a later texture allocated at the same address would be taken as already bound.
    void Renderer::ForgetTexture(const ITexture2D* texture)
    {
        if (texture == nullptr)
            return;
        for (size_t unit = 0; unit < m_BoundTextures.size(); ++unit)
        {
            if (m_BoundTextures[unit] != texture)
                continue;
            SetUnitTexture(static_cast<uint32_t>(unit), nullptr);
            BindTextureUnit(static_cast<uint32_t>(unit));
        }
        for (size_t unit = 0; unit < m_WantedTextures.size(); ++unit)
        {
            if (m_WantedTextures[unit] != texture)
                continue;
            SetUnitTexture(static_cast<uint32_t>(unit), nullptr);
            BindTextureUnit(static_cast<uint32_t>(unit));
        }
        // Framebuffers are keyed by buffer address: a later texture at the
        // same address must not find the old attachment.
        if (const auto* renderTexture = dynamic_cast<const IRenderTexture*>(texture))
            ForgetRenderBuffer(const_cast<IRenderTexture*>(renderTexture)->GetColourBuffer());
    }

    void Renderer::ForgetRenderBuffer(const IRenderBuffer* buffer)
    {
        if (buffer == nullptr)
            return;
        // If the current target uses this buffer, draws meant for it are flushed and the screen
        // becomes the target; the viewport is left as it was.
        if (m_CurrentColour == buffer || m_CurrentDepth == buffer)
        {
            FlushIfBatching();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            m_CurrentColour = &m_ScreenColour;
            m_CurrentDepth = &m_ScreenDepth;
        }
        for (PooledFramebuffer& entry : m_FramebufferPool)
        {
            // Matching entries are unkeyed but keep their names, and get attached afresh when
            // reused.
            if (entry.colour != buffer && entry.depth != buffer)
                continue;
            entry.colour = nullptr;
            entry.depth = nullptr;
        }
    }

    void Renderer::SetPixelStore(uint32_t name, int32_t value)
    {
        // Only the two alignments are cached; any other name makes no GL call at all.
        int32_t* cached = nullptr;
        if (name == GL_PACK_ALIGNMENT)
            cached = &m_PackAlignment;
        else if (name == GL_UNPACK_ALIGNMENT)
            cached = &m_UnpackAlignment;
        if (cached == nullptr || *cached == value)
            return;
        glPixelStorei(name, value);
        *cached = value;
    }

    void Renderer::ReadPixelStore()
    {
        // 4 is GL's initial alignment, and it is kept if the query writes nothing.
        GLint pack = 4;
        GLint unpack = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
        m_PackAlignment = pack;
        m_UnpackAlignment = unpack;
    }

    void Renderer::BindArrayBuffer(uint32_t name)
    {
        // A repeat bind of the cached name makes no GL call; buffer destructors unbind a name
        // before deleting it so that the cache stays correct.
        if (name == m_ArrayBuffer)
            return;
        glBindBuffer(GL_ARRAY_BUFFER, name);
        m_ArrayBuffer = name;
    }

    void Renderer::BindElementArrayBuffer(uint32_t name)
    {
        if (name == m_ElementArrayBuffer)
            return;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
        m_ElementArrayBuffer = name;
    }

    void Renderer::UnbindArrayBuffer()
    {
        if (m_ArrayBuffer == 0)
            return;
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_ArrayBuffer = 0;
    }

    void Renderer::UnbindElementArrayBuffer()
    {
        if (m_ElementArrayBuffer == 0)
            return;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_ElementArrayBuffer = 0;
    }

    void Renderer::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        const std::array<int32_t, 4> box{{x, y, width, height}};
        if (box == m_Viewport)
            return;
        // Queued draws are flushed first so that they keep the viewport they were submitted under.
        FlushIfBatching();
        glViewport(x, y, width, height);
        m_Viewport = box;
    }
}
