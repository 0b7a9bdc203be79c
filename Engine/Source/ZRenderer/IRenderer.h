#pragma once
#include "ZRenderer/BufferRange.h"

#include <cstdint>
#include <memory>

struct b2Mat44;

namespace ZUtil
{
    class IMatrixStack;
    template <class T>
    struct Colour;
}

namespace ZRenderer
{
    class DebugPrimitiveBatcher;
    class IDrawCall;
    class IMaterial;
    class IRendererFactory;
    class IRenderTarget;
    struct RenderState;

    // Bits of IRenderer::Clear.
    namespace ClearFlags
    {
        enum Enum : uint32_t
        {
            Colour = 1,
            Depth = 2
        };
    }

    // Everything that draws does so through the renderer: it targets the
    // screen or a render texture, clears, places draws through the model,
    // view and projection stacks, and draws (or batches) draw calls.
    // Primitive types are PrimitiveType values passed as plain integers.
    class IRenderer
    {
    public:
        virtual ~IRenderer() = default;

        // Called once right after creation: the default texture and the
        // generated index arrays.
        virtual void CreateDefaultResources() {}
        virtual IRendererFactory* GetFactory() const = 0;
        // The screen's target, owned by the renderer.
        virtual IRenderTarget* GetDefaultRenderTarget() = 0;
        // The draw counter, draw window and node scale; callers may change it.
        virtual RenderState* GetRenderState() = 0;
        // Null targets the screen.
        virtual void SetRenderTarget(IRenderTarget* target) = 0;
        // A hint that the contents of the given buffers (ClearFlags bits) of
        // the current target are no longer needed; the OpenGL renderer
        // ignores it.
        virtual void DiscardBuffers(int32_t buffers) { (void)buffers; }
        // A target describing the current colour and depth buffers. One
        // object shared by the process: it changes with the next call.
        virtual IRenderTarget* GetCurrentRenderTarget() = 0;
        // flags: ClearFlags bits. Clearing is never batched.
        virtual void Clear(uint32_t flags, const ZUtil::Colour<float>& colour, float depth) = 0;
        // Forgets every cached GL state (after the context was recreated).
        virtual void ResetState() = 0;
        virtual ZUtil::IMatrixStack& GetModelStack() = 0;
        virtual ZUtil::IMatrixStack& GetViewStack() = 0;
        virtual ZUtil::IMatrixStack& GetProjectionStack() = 0;
        // A new draw call of this renderer, owned by the caller; it does not
        // own the buffers or the material.
        virtual std::unique_ptr<IDrawCall> CreateDrawCall(int32_t primitiveType, const BufferRange& vertices,
                                                          const BufferRange& indices, IMaterial* material) = 0;
        // Draws now, or hands the call to the batcher while batching: then
        // the call, its buffers and material must stay alive and unchanged
        // until the next Flush or EndFrame.
        virtual void Submit(IDrawCall* drawCall) = 0;
        // Draws at once, never batched. Pass BufferRange() (no buffer) as
        // indices for a draw without an index buffer.
        virtual void Draw(int32_t primitiveType, const BufferRange& vertices, const BufferRange& indices,
                          IMaterial* material) = 0;
        virtual bool IsBatching() const = 0;
        // Switching batching off first draws what is batched.
        virtual void SetBatching(bool batching) = 0;
        // Draws everything the batcher holds.
        virtual void Flush() = 0;
        // Flush, then recycle the batcher's buffers for the next frame. The
        // argument is ignored.
        virtual void EndFrame(int32_t unused) = 0;
        virtual bool IsScissorEnabled() const = 0;
        virtual void GetScissor(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const = 0;
        virtual void SetScissorEnabled(bool enabled) = 0;
        virtual void SetScissor(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
        // The plane a·x + b·y + c·z + d (in model space at the time of the
        // call) clips what is drawn. The index selects a clip plane; the
        // OpenGL renderer has one and ignores it. Setting a plane while one
        // is enabled changes nothing: disable it first.
        virtual void SetClipRect(int32_t index, float a, float b, float c, float d) = 0;
        virtual void DisableClip(int32_t index) = 0;
        virtual bool IsClipEnabled(int32_t index) const = 0;
        // The stored plane, in eye space.
        virtual void GetClipRect(int32_t index, float& a, float& b, float& c, float& d) const = 0;
        // Replaces the projection stack's current matrix by an orthographic
        // projection; depth maps z = near to 1 and z = far to 0.
        virtual void SetOrthographic(float left, float right, float bottom, float top, float near, float far) = 0;
        // Pushes the projection stack, then SetOrthographic.
        virtual void PushOrthographic(float left, float right, float bottom, float top, float near, float far) = 0;
        // Pops the projection stack; answers the matrix now current.
        virtual const b2Mat44& PopProjection() = 0;
        // False when an index of the index buffer (every index, not only
        // the range's) reaches the resolved vertex count; true without an
        // index buffer or for index types other than 8 and 16 bits.
        virtual bool ValidateIndices(const BufferRange& vertices, const BufferRange& indices);
        virtual DebugPrimitiveBatcher* GetDebugDraw() = 0;
        virtual bool SupportsFramebufferFetch() const = 0;
        // Whether draw calls may read vertices straight from a CustomBuffer
        // over caller memory; when false, callers copy such data into a
        // buffer made by the factory.
        virtual bool SupportsCustomBuffers() const = 0;
        // When true, callers flip v (v' = 1 - v) of full-screen quads.
        virtual bool IsTextureOriginTopLeft() const = 0;
    };
}
