#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ZRenderer
{
    class IBuffer;
    class IDrawCall;
    class IMaterial;
    class IMaterialScript;
    class IRenderHost;
    class IRenderTarget;
    class IRenderTexture;
    class IRenderer;
    class IStandardMaterial;
    class RenderTexturePool;

    // Lets a layer be drawn into an off-screen texture (a capture) and the
    // capture be drawn back over the whole target, with the copy script
    // "Blit.shader" (a blit) or with any material through a full-screen quad.
    // Each frame has ten blits, one per copy material; the application resets
    // the count at the end of the frame.
    //
    // A capture without a render texture, a blit beyond the ten, a blit with
    // nothing captured and a missing "Blit.shader" skip what they cannot do
    // and each write one level-3 log line the first time they happen. When
    // the factory makes no render textures at all, every operation does
    // nothing.
    //
    // Destroy it before the pool, the renderer and the factory (whose script
    // cache holds the copy script).
    class FullScreenEffects
    {
    public:
        static constexpr int32_t PassCount = 10;

        FullScreenEffects(IRenderHost& host, RenderTexturePool& pool);
        ~FullScreenEffects();

        FullScreenEffects(const FullScreenEffects&) = delete;
        FullScreenEffects& operator=(const FullScreenEffects&) = delete;

        // Draws into the texture from now on, or, with none, into a
        // screen-sized texture from the pool. The capture before the last
        // one goes back to the pool.
        void BeginCapture(IRenderTexture* texture);
        void BeginPooledCapture() { BeginCapture(nullptr); }
        // The capture becomes the last one; the screen is the target again.
        void EndCapture();
        // The last finished capture, or null.
        IRenderTexture* GetCapturedTexture() const;
        // Ends a running capture and returns the last one to the pool when it
        // came from there.
        void ReleaseCaptures();
        // Draws the last capture over the whole target with the next copy
        // material, sampled nearest or linear.
        void BlitCapture(bool nearest);

        // A draw call of the full-screen quad with the material (owned by the
        // caller); null when disabled.
        std::unique_ptr<IDrawCall> CreateQuadDrawCall(IMaterial* material);
        // Submits the call over the whole target: identity view and model, a
        // 0-to-1 orthographic projection, no scissor, not counted against the
        // renderer's draw window.
        void DrawFullScreen(IDrawCall* drawCall);
        void ResetPasses() { m_PassIndex = 0; }
        int32_t GetPassIndex() const { return m_PassIndex; }

        // The script "Media/Shaders/<name>" under the resource folder (name in
        // UTF-8), through the factory's script cache; false when it is missing
        // or does not build.
        bool LoadMaterialScript(const std::string& name, IMaterialScript*& script);
        // The script and a new standard material of it with blending off.
        bool LoadMaterial(const std::string& name, IMaterialScript*& script,
                          std::unique_ptr<IStandardMaterial>& material);

        bool IsDisabled() const { return m_Disabled; }

    private:
        struct Capture
        {
            IRenderTexture* texture = nullptr;
            bool pooled = false;
        };

        void ReturnToPool(Capture& capture);
        void LogOnce(bool& logged, const char* message);

        IRenderHost& m_Host;
        IRenderer& m_Renderer;
        RenderTexturePool& m_Pool;
        bool m_Disabled = false;
        Capture m_Current;
        Capture m_Last;
        std::unique_ptr<IRenderTarget> m_Target;
        std::unique_ptr<IBuffer> m_Quad;
        IMaterialScript* m_CopyScript = nullptr;
        std::array<std::unique_ptr<IStandardMaterial>, PassCount> m_Materials;
        std::array<std::unique_ptr<IDrawCall>, PassCount> m_DrawCalls;
        int32_t m_PassIndex = 0;

        bool m_LoggedNoTexture = false;
        bool m_LoggedTooManyPasses = false;
        bool m_LoggedNothingCaptured = false;
        bool m_LoggedNoScript = false;
    };
}
