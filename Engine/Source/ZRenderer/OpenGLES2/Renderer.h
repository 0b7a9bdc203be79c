#pragma once
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/OpenGLES2/GLRenderState.h"
#include "ZRenderer/RenderState.h"
#include "ZRenderer/SimpleRenderBuffer.h"
#include "ZRenderer/SimpleRenderTarget.h"
#include "ZUtil/MatrixStack.h"

#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace ZRenderer
{
    class IRenderBuffer;
    class ITexture2D;
}

namespace ZRenderer::OpenGLES2
{
    class DrawCallBatcher;
    class GeneratedIndexArrayBase;
    class RendererFactory;
    class StandardMaterial;
    class Texture2D;

    // The OpenGL renderer. It turns draw calls into GL calls on the current
    // context (desktop OpenGL, compatibility profile, GLSL 1.20) and keeps a
    // cache of every piece of GL state it touches so that no redundant GL
    // call is issued: program, bound buffers, texture units, pixel store,
    // scissor, viewport, clear values, capabilities, blending and depth.
    // Render targets map onto a pool of ten framebuffer objects. Everything
    // else in the back end changes GL state through the calls below, never
    // directly.
    //
    // The application forwards two notifications to it (before other
    // listeners): OnContextRecreated and OnScreenResized.
    class Renderer : public IRenderer
    {
    public:
        explicit Renderer(RendererFactory* factory);
        ~Renderer() override;

        Renderer(const Renderer&) = delete;
        Renderer& operator=(const Renderer&) = delete;

        // IRenderer
        void CreateDefaultResources() override;
        IRendererFactory* GetFactory() const override;
        IRenderTarget* GetDefaultRenderTarget() override { return &m_DefaultTarget; }
        RenderState* GetRenderState() override { return &m_RenderState; }
        void SetRenderTarget(IRenderTarget* target) override;
        IRenderTarget* GetCurrentRenderTarget() override;
        void Clear(uint32_t flags, const ZUtil::Colour<float>& colour, float depth) override;
        void ResetState() override;
        ZUtil::IMatrixStack& GetModelStack() override { return m_Model; }
        ZUtil::IMatrixStack& GetViewStack() override { return m_View; }
        ZUtil::IMatrixStack& GetProjectionStack() override { return m_Projection; }
        std::unique_ptr<IDrawCall> CreateDrawCall(int32_t primitiveType, const BufferRange& vertices,
                                                  const BufferRange& indices, IMaterial* material) override;
        void Submit(IDrawCall* drawCall) override;
        void Draw(int32_t primitiveType, const BufferRange& vertices, const BufferRange& indices,
                  IMaterial* material) override;
        // Index buffers the back end fills itself and keeps within their
        // vertices (generated index arrays, batches) are drawn without the
        // index check that every other indexed draw gets.
        void DrawOwnIndices(int32_t primitiveType, const BufferRange& vertices, const BufferRange& indices,
                            IMaterial* material);
        bool IsBatching() const override { return m_Batching; }
        void SetBatching(bool batching) override;
        void Flush() override;
        void EndFrame(int32_t unused) override;
        bool IsScissorEnabled() const override { return m_ScissorEnabled; }
        void GetScissor(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const override;
        void SetScissorEnabled(bool enabled) override;
        void SetScissor(int32_t x, int32_t y, int32_t width, int32_t height) override;
        void SetClipRect(int32_t index, float a, float b, float c, float d) override;
        void DisableClip(int32_t index) override;
        bool IsClipEnabled(int32_t index) const override;
        void GetClipRect(int32_t index, float& a, float& b, float& c, float& d) const override;
        void SetOrthographic(float left, float right, float bottom, float top, float near, float far) override;
        void PushOrthographic(float left, float right, float bottom, float top, float near, float far) override;
        const b2Mat44& PopProjection() override;
        DebugPrimitiveBatcher* GetDebugDraw() override { return m_DebugDraw.get(); }
        bool SupportsFramebufferFetch() const override { return m_FramebufferFetch; }
        bool SupportsCustomBuffers() const override { return true; }
        bool IsTextureOriginTopLeft() const override { return false; }

        // Notifications from the application.
        // The GL context was recreated: forget the cached GL state and make
        // the framebuffer pool anew in the new context.
        void OnContextRecreated();
        // The screen buffers take the new size (pixels, truncated); every
        // framebuffer is keyed and attached anew on its next use.
        void OnScreenResized(const b2Vec2& size);

        // The matrices draws are placed with. The two products are computed
        // on each call into storage the renderer keeps (no allocation).
        const b2Mat44& GetModelMatrix() const;
        const b2Mat44& GetModelViewMatrix() const;
        const b2Mat44& GetModelViewProjectionMatrix() const;

        // Cached GL state: each issues its GL call only on a change.
        void UseProgram(uint32_t program);
        void SetActiveTextureUnit(uint32_t unit);
        // The texture the next draw wants on the unit (null for none).
        void SetUnitTexture(uint32_t unit, const ITexture2D* texture);
        // The unit's wanted texture becomes the default texture.
        void ResetUnitTexture(uint32_t unit);
        // Binds the unit's wanted texture when it differs from the bound one.
        void BindTextureUnit(uint32_t unit);
        // A texture is going away (its destructor calls this, and so does a
        // texture whose loading failed): every unit that has it bound or
        // wanted binds nothing instead, and render targets drawing into it
        // are forgotten, so a later texture at the same address starts clean.
        void ForgetTexture(const ITexture2D* texture);
        // Drops the framebuffers keyed on this buffer; when it is the current
        // colour or depth buffer, the screen becomes the target again.
        void ForgetRenderBuffer(const IRenderBuffer* buffer);
        // Only GL_PACK_ALIGNMENT and GL_UNPACK_ALIGNMENT; other names are
        // ignored.
        void SetPixelStore(uint32_t name, int32_t value);
        void BindArrayBuffer(uint32_t name);
        void BindElementArrayBuffer(uint32_t name);
        void UnbindArrayBuffer();
        void UnbindElementArrayBuffer();
        uint32_t GetBoundArrayBuffer() const { return m_ArrayBuffer; }
        uint32_t GetBoundElementArrayBuffer() const { return m_ElementArrayBuffer; }
        void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);

        // The texture bound to units whose material gives none (16 x 16
        // opaque white); null before CreateDefaultResources.
        const ITexture2D* GetDefaultTexture() const { return m_DefaultTexture.get(); }
        // The record GL is believed to hold.
        const GLRenderState& GetCurrentRenderState() const { return m_CurrentState; }

        // Expires when the renderer is destroyed: objects that may outlive it
        // (buffers, textures) check it before touching the renderer's caches.
        std::weak_ptr<const void> GetLifetime() const { return m_Lifetime; }

        // The batcher draw calls go to while batching is on; without one,
        // submitted calls are drawn at once. Installing flushes the old one.
        void SetBatcher(std::unique_ptr<DrawCallBatcher> batcher);
        DrawCallBatcher* GetBatcher() const { return m_Batcher.get(); }

    private:
        struct PooledFramebuffer
        {
            IRenderBuffer* colour = nullptr;
            IRenderBuffer* depth = nullptr;
            uint32_t name = 0;
        };

        void FlushIfBatching();
        bool PassesDrawWindow();
        void DrawArrays(int32_t primitiveType, const BufferRange& vertices, IMaterial* material);
        void DrawElements(int32_t primitiveType, const BufferRange& vertices, const BufferRange& indices,
                          IMaterial* material, bool checkIndices);
        // Whether every index the draw reads names one of its vertices; a
        // draw that fails is refused with one line in the log.
        bool IndicesFit(IBuffer& indexBuffer, const BufferRange& indices, uint32_t vertexCount);
        // Material, textures, vertex attributes and render state for one draw.
        void Prepare(StandardMaterial* material, const BufferRange& vertices);
        void ApplyRenderState(const GLRenderState& state);
        void BindFramebufferFor(IRenderBuffer* colour, IRenderBuffer* depth);
        void ReadPixelStore();
        void BuildFramebufferPool();

        RendererFactory* m_Factory;
        std::shared_ptr<const void> m_Lifetime;

        SimpleRenderBuffer m_ScreenColour;
        SimpleRenderBuffer m_ScreenDepth;
        SimpleRenderTarget m_DefaultTarget;
        IRenderBuffer* m_CurrentColour;
        IRenderBuffer* m_CurrentDepth;
        std::list<PooledFramebuffer> m_FramebufferPool;

        std::unique_ptr<DebugPrimitiveBatcher> m_DebugDraw;
        std::unique_ptr<DrawCallBatcher> m_Batcher;
        std::unique_ptr<GeneratedIndexArrayBase> m_TrisAsLines;
        std::unique_ptr<GeneratedIndexArrayBase> m_QuadsAsTris;
        std::unique_ptr<GeneratedIndexArrayBase> m_QuadsAsLines;
        std::unique_ptr<ITexture2D> m_DefaultTexture;
        GLRenderState m_CurrentState;

        ZUtil::MatrixStack m_Projection;
        ZUtil::MatrixStack m_View;
        ZUtil::MatrixStack m_Model;

        bool m_ScissorEnabled = false;
        std::array<int32_t, 4> m_Scissor{{0, 0, -1, -1}};
        std::array<int32_t, 4> m_Viewport{{0, 0, -1, -1}};
        std::array<uint8_t, 4> m_ClearColour{{0, 0, 0, 0}};
        float m_ClearDepth = 1.0f;
        uint32_t m_Program = 0;
        uint32_t m_ArrayBuffer = 0;
        uint32_t m_ElementArrayBuffer = 0;
        uint32_t m_ActiveUnit = 0;
        int32_t m_PackAlignment = 4;
        int32_t m_UnpackAlignment = 4;
        std::vector<const ITexture2D*> m_BoundTextures;
        std::vector<const ITexture2D*> m_WantedTextures;

        bool m_ClipEnabled = false;
        std::array<float, 4> m_ClipPlane{{0.0f, 0.0f, 0.0f, 1.0f}};

        SimpleRenderTarget m_CurrentTarget;
        mutable b2Mat44 m_ModelView;
        mutable b2Mat44 m_ModelViewProjection;

        RenderState m_RenderState;
        bool m_FramebufferFetch = false;
        bool m_Batching = false;
    };
}
