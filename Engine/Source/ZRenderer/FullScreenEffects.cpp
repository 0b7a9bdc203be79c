/*
 * Redirects rendering into a render texture and later copies that capture back as a full-screen
 * quad. The constructor checks that the factory supports render textures; otherwise every method
 * returns at once. It also builds the quad and a reusable render target, and loads the copy shader
 * to make one material and draw call per pass. BeginCapture and EndCapture rotate two slots,
 * current and last, and return an older texture to the pool as a newer one arrives. BlitCapture
 * then draws the last capture with the next pass's material through DrawFullScreen, which draws
 * the quad under its own matrices.
 */
#include "ZRenderer/FullScreenEffects.h"

#include "ZLog/Log.h"
#include "ZLog/LogLevel.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRenderTarget.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderState.h"
#include "ZRenderer/RenderTexturePool.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureWrap.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/Utf8.h"

#include <filesystem>

namespace ZRenderer
{
    namespace
    {
        // Takes ownership. If the material is not a standard one, it is destroyed and null is
        // returned; otherwise ownership moves unchanged to the returned pointer.
        std::unique_ptr<IStandardMaterial> AsStandard(std::unique_ptr<IMaterial> material)
        {
            auto* standard = dynamic_cast<IStandardMaterial*>(material.get());
            if (standard == nullptr)
                return nullptr;
            material.release();
            return std::unique_ptr<IStandardMaterial>(standard);
        }
    }

    FullScreenEffects::FullScreenEffects(IRenderHost& host, RenderTexturePool& pool)
        : m_Host(host), m_Renderer(*host.GetRenderer()), m_Pool(pool)
    {
        IRendererFactory& factory = *m_Renderer.GetFactory();
        if (!factory.SupportsRenderTextures())
        {
            m_Disabled = true;
            return;
        }

        // Positions -1 to 1; v follows the renderer's texture origin.
        const bool topLeft = m_Renderer.IsTextureOriginTopLeft();
        // With a top-left origin, top = 0 and bottom = 1, so the upper edge at y = 1 samples v =
        // 0.
        const float top = topLeft ? 0.0f : 1.0f;
        const float bottom = 1.0f - top;
        const VertexPos3Uvs quad[4] = {
            {b2Vec3(-1.0f, 1.0f, 0.5f), b2Vec2(0.0f, top)},
            {b2Vec3(1.0f, 1.0f, 0.5f), b2Vec2(1.0f, top)},
            {b2Vec3(-1.0f, -1.0f, 0.5f), b2Vec2(0.0f, bottom)},
            {b2Vec3(1.0f, -1.0f, 0.5f), b2Vec2(1.0f, bottom)},
        };
        m_Quad = factory.CreateVertexBuffer(BufferFlags::ClientMemory, VertexPos3Uvs::Format,
                                            BufferReadView(quad, 4, sizeof quad[0], sizeof quad[0]), 1);
        m_Target = factory.CreateRenderTarget(nullptr, nullptr);

        if (!LoadMaterialScript("Blit.shader", m_CopyScript))
            LogOnce(m_LoggedNoScript, "\"Blit.shader\" is missing or does not build: captures are not copied back.");
        // If the script fails, the loop does not run and every pass slot stays empty. A single
        // failed material leaves only its own slot empty, which BlitCapture skips.
        for (int32_t i = 0; i < PassCount && m_CopyScript != nullptr; ++i)
        {
            m_Materials[i] = AsStandard(factory.CreateStandardMaterial(m_CopyScript));
            if (!m_Materials[i])
                continue;
            m_Materials[i]->DisableBlending();
            m_DrawCalls[i] = CreateQuadDrawCall(m_Materials[i].get());
        }
    }

    FullScreenEffects::~FullScreenEffects()
    {
        if (!m_Disabled)
            ReleaseCaptures();
        // Draw calls are released before the materials they point to.
        for (std::unique_ptr<IDrawCall>& call : m_DrawCalls)
            call.reset();
        for (std::unique_ptr<IStandardMaterial>& material : m_Materials)
            material.reset();
        m_Quad.reset();
        m_Target.reset();
    }

    // Each message has its own flag, so each is written at most once per object.
    void FullScreenEffects::LogOnce(bool& logged, const char* message)
    {
        if (logged)
            return;
        logged = true;
        ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", message);
    }

    void FullScreenEffects::ReturnToPool(Capture& capture)
    {
        // Only pool textures go back to the pool; a caller's texture is left alone. The slot is
        // emptied in both cases.
        if (capture.pooled && capture.texture != nullptr)
            m_Pool.Release(capture.texture);
        capture = Capture();
    }

    void FullScreenEffects::BeginCapture(IRenderTexture* texture)
    {
        if (m_Disabled)
            return;
        // The old last capture is returned, and the current one, even if still open, becomes the
        // last.
        ReturnToPool(m_Last);
        m_Last = m_Current;

        m_Current.pooled = texture == nullptr;
        m_Current.texture = texture != nullptr ? texture : m_Pool.AcquireScreenSized(false, 1, 1, 1, 1);
        if (m_Current.texture == nullptr)
        {
            // Drawing goes on into the current target.
            m_Current = Capture();
            LogOnce(m_LoggedNoTexture, "No render texture for a full-screen capture: it is skipped.");
            return;
        }
        m_Target->SetColourBuffer(m_Current.texture->GetColourBuffer());
        // Reuses the default target's depth buffer, so depth testing inside the capture uses the
        // screen's depth.
        m_Target->SetDepthBuffer(m_Renderer.GetDefaultRenderTarget()->GetDepthBuffer());
        m_Renderer.SetRenderTarget(m_Target.get());
    }

    void FullScreenEffects::EndCapture()
    {
        if (m_Disabled)
            return;
        // After a BeginCapture that found no texture, m_Current is empty, so this leaves no last
        // capture and a later BlitCapture logs and skips.
        ReturnToPool(m_Last);
        m_Last = m_Current;
        m_Current = Capture();
        // A null target takes rendering off the capture target.
        m_Renderer.SetRenderTarget(nullptr);
    }

    IRenderTexture* FullScreenEffects::GetCapturedTexture() const { return m_Last.texture; }

    void FullScreenEffects::ReleaseCaptures()
    {
        if (m_Disabled)
            return;
        // EndCapture moves an open capture into the last slot, so the following return releases it
        // along with nothing older.
        if (m_Current.texture != nullptr)
            EndCapture();
        ReturnToPool(m_Last);
    }

    void FullScreenEffects::BlitCapture(bool nearest)
    {
        if (m_Disabled)
            return;
        IRenderTexture* texture = m_Last.texture;
        if (texture == nullptr)
        {
            // After a capture that found no texture, that line said it all.
            if (!m_LoggedNoTexture)
                LogOnce(m_LoggedNothingCaptured, "A full-screen blit found nothing captured: it is skipped.");
            return;
        }
        // Once m_PassIndex reaches PassCount, every further blit is skipped, with a single log
        // line.
        if (m_PassIndex >= PassCount)
        {
            LogOnce(m_LoggedTooManyPasses, "More than 10 full-screen blits in one frame: the extra ones are skipped.");
            return;
        }
        const int32_t pass = m_PassIndex++;
        if (!m_DrawCalls[pass])
            return; // the copy script is missing, reported once at construction
        const int32_t filter = nearest ? TextureFilter::Nearest : TextureFilter::Linear;
        // The filter is set on the texture itself and stays there after the blit.
        texture->SetMinFilter(filter);
        texture->SetMagFilter(filter);
        m_Materials[pass]->SetTexture(texture);
        DrawFullScreen(m_DrawCalls[pass].get());
    }

    std::unique_ptr<IDrawCall> FullScreenEffects::CreateQuadDrawCall(IMaterial* material)
    {
        if (m_Disabled)
            return nullptr;
        return m_Renderer.CreateDrawCall(PrimitiveType::Quads, BufferRange(m_Quad.get()), BufferRange(), material);
    }

    void FullScreenEffects::DrawFullScreen(IDrawCall* drawCall)
    {
        if (m_Disabled || drawCall == nullptr)
            return;
        // The scissor state is saved, turned off for the full-screen draw, and restored at the
        // end.
        const bool scissor = m_Renderer.IsScissorEnabled();
        if (scissor)
            m_Renderer.SetScissorEnabled(false);
        // Calls still queued are drawn first, so that the pass-through flag
        // goes to this draw and not to one of theirs.
        m_Renderer.Flush();
        m_Renderer.GetRenderState()->passNext = true;
        // Pushes a 0-to-1 orthographic projection and identity view and model matrices; all three
        // are popped in reverse order after the draw.
        m_Renderer.PushOrthographic(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        ZUtil::IMatrixStack& view = m_Renderer.GetViewStack();
        ZUtil::IMatrixStack& model = m_Renderer.GetModelStack();
        view.Push();
        view.LoadIdentity();
        model.Push();
        model.LoadIdentity();

        m_Renderer.Submit(drawCall);
        // A call the batcher queued is drawn now, under these matrices and
        // as the draw the pass-through flag was set for.
        m_Renderer.Flush();

        model.Pop();
        view.Pop();
        m_Renderer.PopProjection();
        if (scissor)
            m_Renderer.SetScissorEnabled(true);
    }

    bool FullScreenEffects::LoadMaterialScript(const std::string& name, IMaterialScript*& script)
    {
        // Set to null first, so every failure path leaves it null.
        script = nullptr;
        // Effect names are written with a leading "/" (relative to the
        // shader folder); the resolver refuses anything else that would leave
        // the folder, and says so in the log.
        std::string relative = name;
        // "/Blit.shader" and "//Blit.shader" both become "Blit.shader".
        while (!relative.empty() && relative.front() == '/')
            relative.erase(0, 1);
        std::filesystem::path path;
        try
        {
            path = ZUtil::ResolveDataName(m_Host.GetResourceDirectory() / "Media" / "Shaders", relative);
        }
        catch (const ZUtil::InvalidDataException&)
        {
            // A name the resolver refuses counts as a missing script.
            return false;
        }
        // A missing file is not handed to the compiler as an empty script.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            return false;
        // The resolved UTF-8 path is converted with FromUtf8 before being handed to the factory.
        script = m_Renderer.GetFactory()->GetMaterialScript(ZUtil::FromUtf8(path.u8string()));
        return script != nullptr;
    }

    bool FullScreenEffects::LoadMaterial(const std::string& name, IMaterialScript*& script,
                                         std::unique_ptr<IStandardMaterial>& material)
    {
        // Emptied first, so a failure leaves no material. On a failed cast, script can still be
        // set while material stays empty.
        material.reset();
        if (!LoadMaterialScript(name, script))
            return false;
        material = AsStandard(m_Renderer.GetFactory()->CreateStandardMaterial(script));
        if (!material)
            return false;
        material->DisableBlending();
        return true;
    }
}
