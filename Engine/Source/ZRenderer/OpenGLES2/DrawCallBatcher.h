#pragma once

struct b2Mat44;

namespace ZRenderer
{
    class IDrawCall;
}

namespace ZRenderer::OpenGLES2
{
    // What the renderer asks of the batcher that merges submitted draw
    // calls while batching is on (Renderer::SetBatcher installs it).
    class DrawCallBatcher
    {
    public:
        virtual ~DrawCallBatcher() = default;
        // Queues the call with the model-view-projection matrix current at
        // submission, or draws it at once when it cannot be merged.
        virtual void Submit(IDrawCall* drawCall, const b2Mat44& modelViewProjection) = 0;
        // Draws everything queued.
        virtual void Flush() = 0;
        // Once per frame: the buffers drawn this frame become free again.
        virtual void Recycle() = 0;
    };
}
