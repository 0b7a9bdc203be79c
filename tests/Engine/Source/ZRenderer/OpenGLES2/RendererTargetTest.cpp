// Render targets: drawing into textures, the pool of framebuffers they map
// onto, and what happens when their textures go away or the screen resizes.
#include "RendererTestRig.h"

#include "ZLog/Log.h"
#include "LogCapture.h"
#include "ZRenderer/IImage2D.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/SimpleRenderBuffer.h"
#include "ZRenderer/SimpleRenderTarget.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"

using namespace ZRenderer;
using ZRenderer::OpenGLES2::Renderer;
using RendererTest::Quad;
using RendererTest::Rgba;
using RendererTest::Rig;

namespace
{
    using FenmoorTest::LogCapture;

    std::unique_ptr<IRenderTexture> RenderTexture(Rig& rig, uint32_t size = 16)
    {
        return rig.Factory().CreateRenderTexture(size, size, 0, TextureFormat::RGBA, TextureWrap::Clamp,
                                                 TextureWrap::Clamp, TextureFilter::Nearest, TextureFilter::Nearest);
    }

    Rgba TexturePixel(IRenderTexture& texture, uint32_t x, uint32_t y)
    {
        return texture.ReadPixels()->GetPixel(x, y);
    }
}

// Draws into a 16-pixel texture and then returns to the 64-pixel window. The window is cleared
// blue first, so the last check shows that drawing into the texture never reached the window.
TEST(RendererTarget, DrawsIntoARenderTextureAndBackToTheScreen)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto texture = RenderTexture(rig, 16);
    // The quad covers the left half (x 0 to 8) of the 16-wide texture over its full height, so one
    // texture row holds both the drawn colour and the cleared colour.
    auto quad = rig.Vertices(Quad(0, 0, 8, 16));
    Renderer& r = rig.Renderer();

    rig.Clear(0, 0, 1, 1);
    // Selecting the target also sets the viewport to the target's size, which is why the viewport
    // width read back is 16 and not the rig's 64.
    r.SetRenderTarget(texture->GetRenderTarget());
    EXPECT_EQ(texture->GetColourBuffer(), r.GetCurrentRenderTarget()->GetColourBuffer());
    EXPECT_EQ(nullptr, r.GetCurrentRenderTarget()->GetDepthBuffer());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(16, viewport[2]);

    // This projection maps 0..16 onto the texture's pixels. PopProjection restores the window's
    // projection that the rig set at 0..64.
    r.PushOrthographic(0, 16, 0, 16, -1, 1);
    rig.Clear(1, 0, 0, 1);
    // The rig's material is opaque white, so after this draw pixel (2, 8) is white and pixel (12,
    // 8) keeps the red clear.
    rig.Draw(PrimitiveType::Quads, quad.get());
    r.PopProjection();
    EXPECT_EQ(RendererTest::ToText(Rgba(255, 255, 255, 255)), RendererTest::ToText(TexturePixel(*texture, 2, 8)));
    EXPECT_EQ(RendererTest::ToText(Rgba(255, 0, 0, 255)), RendererTest::ToText(TexturePixel(*texture, 12, 8)));

    // Passing nullptr selects the screen. The viewport goes back to the window's 64 pixels.
    r.SetRenderTarget(nullptr);
    EXPECT_EQ(r.GetDefaultRenderTarget()->GetColourBuffer(), r.GetCurrentRenderTarget()->GetColourBuffer());
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(64, viewport[2]);
    // Window pixel (30, 30) still holds the blue cleared before the switch, even though red was
    // cleared and white drawn in between.
    EXPECT_PIXEL(rig, 30, 30, Rgba(0, 0, 255, 255));
}

// Eleven targets are used, one more than the ten this test expects the pool to hold, so the
// eleventh forces an eviction.
TEST(RendererTarget, TheFramebufferPoolKeepsTheTenMostRecentTargets)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    std::vector<std::unique_ptr<IRenderTexture>> textures;
    for (int i = 0; i < 11; ++i)
        textures.push_back(RenderTexture(rig));
    Renderer& r = rig.Renderer();

    // The counter is made after the textures are created, so it counts only the GL calls made by
    // the target switches.
    FenmoorTest::GLCallCounter gl;
    for (int i = 0; i < 10; ++i)
        r.SetRenderTarget(textures[i]->GetRenderTarget());
    // Each target's first use attaches its colour buffer once, so ten new targets give ten
    // attachments.
    EXPECT_EQ(10, gl.Count("glFramebufferTexture2D"));

    // Back and forth between two pooled targets attaches nothing.
    gl.Reset();
    // Four rounds of two switches make eight binds. Both targets are already in the pool, so none
    // of them attaches anything.
    for (int i = 0; i < 4; ++i)
    {
        r.SetRenderTarget(textures[3]->GetRenderTarget());
        r.SetRenderTarget(textures[7]->GetRenderTarget());
    }
    EXPECT_EQ(0, gl.Count("glFramebufferTexture2D"));
    EXPECT_EQ(8, gl.Count("glBindFramebuffer"));

    // The eleventh takes the least recently used entry; cycling through all
    // eleven in turn then re-keys on every switch.
    gl.Reset();
    // The pool is full, so this new target takes the least recently used entry and attaches once.
    r.SetRenderTarget(textures[10]->GetRenderTarget());
    EXPECT_EQ(1, gl.Count("glFramebufferTexture2D"));
    // This pass only brings the pool into a cycling order. The counter is reset afterwards, so it
    // is not counted.
    for (int i = 0; i < 11; ++i)
        r.SetRenderTarget(textures[i]->GetRenderTarget());
    gl.Reset();
    // With ten entries and eleven targets in strict rotation, each target misses. When textures[0]
    // comes round again, the last ten used were 1 to 10, so 0 was the least recent entry and 10
    // has already taken it. This gives 11 attachments in all.
    for (int i = 0; i < 11; ++i)
        r.SetRenderTarget(textures[i]->GetRenderTarget());
    EXPECT_EQ(11, gl.Count("glFramebufferTexture2D"));

    // The screen needs no pool entry.
    gl.Reset();
    // The screen uses the window's own framebuffer: one bind and no attachment.
    r.SetRenderTarget(nullptr);
    EXPECT_EQ(0, gl.Count("glFramebufferTexture2D"));
    EXPECT_EQ(1, gl.Count("glBindFramebuffer"));
}

TEST(RendererTarget, AForgottenColourBufferIsAttachedAnewOnItsNextUse)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Renderer& r = rig.Renderer();
    auto texture = RenderTexture(rig);
    auto other = RenderTexture(rig);
    // Both targets are now in the pool. Switching to other means the forgotten buffer is not the
    // current target when it is dropped.
    r.SetRenderTarget(texture->GetRenderTarget());
    r.SetRenderTarget(other->GetRenderTarget());

    // What a texture's destructor reports: the pool is keyed by buffer
    // address, so a later texture at this address must not find the old
    // attachment.
    FenmoorTest::GLCallCounter gl;
    // The texture itself stays alive. Only its pool entry is dropped, as if its destructor had
    // reported it.
    r.ForgetRenderBuffer(texture->GetColourBuffer());
    r.SetRenderTarget(texture->GetRenderTarget());
    // The forgotten buffer is not found in the pool, so its next use attaches again.
    EXPECT_EQ(1, gl.Count("glFramebufferTexture2D"));
    r.SetRenderTarget(other->GetRenderTarget());
    // The count is cumulative and is still 1, so other's entry was left as it was.
    EXPECT_EQ(1, gl.Count("glFramebufferTexture2D")) << "other entries stay keyed";
    // The screen is made current again before both textures are destroyed at the end of the scope.
    r.SetRenderTarget(nullptr);
}

TEST(RendererTarget, TexturesMadeAndDestroyedInTurnEachReceiveTheirOwnDrawing)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Renderer& r = rig.Renderer();
    auto quad = rig.Vertices(Quad(0, 0, 16, 16));
    // Each round makes a render texture (the allocator may hand out the
    // address just freed), draws into it and destroys it while it is the
    // current target.
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        auto texture = RenderTexture(rig);

        r.SetRenderTarget(texture->GetRenderTarget());
        r.PushOrthographic(0, 16, 0, 16, -1, 1);
        // The clear shade changes each round (0, 0.25, 0.5, 0.75). The green quad covers all 16 by
        // 16 pixels, so pixel (4, 4) must read green in every round.
        const float shade = 0.25f * float(round);
        rig.Clear(shade, 0, 0, 1);
        // The rig's material is made green here. It is set back to the rig's opaque white after
        // the loop.
        rig.Material()->SetColour(ZUtil::Colour<float>(0, 1, 0, 1));
        rig.Renderer().Draw(PrimitiveType::Quads, BufferRange(quad.get()), BufferRange(), rig.Material());
        r.PopProjection();
        EXPECT_EQ(RendererTest::ToText(Rgba(0, 255, 0, 255)), RendererTest::ToText(TexturePixel(*texture, 4, 4)));

        // The texture is destroyed while it is still the current target. This is the case the
        // checks below cover.
        texture.reset();
        EXPECT_EQ(r.GetDefaultRenderTarget()->GetColourBuffer(), r.GetCurrentRenderTarget()->GetColourBuffer())
            << "a destroyed target hands drawing back to the screen";
        GLint framebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        // Framebuffer binding 0 is the window's, so drawing really went back to the screen and not
        // just the renderer's record of it.
        EXPECT_EQ(0, framebuffer);
    }
    rig.Material()->SetColour(ZUtil::Colour<float>(1, 1, 1, 1));
}

TEST(RendererTarget, AResizedScreenKeysEveryFramebufferAnew)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Renderer& r = rig.Renderer();
    auto texture = RenderTexture(rig);
    r.SetRenderTarget(texture->GetRenderTarget());
    // This gives the texture a pool entry before the resize, then leaves it so that the screen is
    // current.
    r.SetRenderTarget(nullptr);

    // Only the whole part of the width is kept: 32.9 becomes 32, and 20 stays 20.
    r.OnScreenResized(b2Vec2(32.9f, 20.0f));
    EXPECT_EQ(32, r.GetDefaultRenderTarget()->GetWidth());
    EXPECT_EQ(20, r.GetDefaultRenderTarget()->GetHeight());
    // The default target's depth buffer is resized along with it.
    EXPECT_EQ(32, r.GetDefaultRenderTarget()->GetDepthBuffer()->GetWidth());

    FenmoorTest::GLCallCounter gl;
    // Selecting the screen again applies the new 32 by 20 viewport.
    r.SetRenderTarget(nullptr);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(32, viewport[2]);
    EXPECT_EQ(20, viewport[3]);
    r.SetRenderTarget(texture->GetRenderTarget());
    // The texture was already in the pool before the resize, but after it the texture is attached
    // again.
    EXPECT_EQ(1, gl.Count("glFramebufferTexture2D"));
    r.SetRenderTarget(nullptr);
}

TEST(RendererTarget, AnIncompleteFramebufferIsLoggedAndStaysCurrent)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // A colour buffer that is no texture's: nothing can be attached.
    SimpleRenderBuffer colour(RenderBufferKind::TextureColour, 8, 8, 0, TextureFormat::RGBA);
    SimpleRenderTarget target(&colour, nullptr);
    LogCapture log;
    rig.Renderer().SetRenderTarget(&target);
    // The log is flushed so the captured entries are delivered before they are checked.
    ZLog::Log::GetInstance()->Flush();
    // Exactly one entry is expected, with level 3 and an empty tag.
    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ(3, log.entries[0].level);
    EXPECT_EQ("", log.entries[0].tag);
    EXPECT_EQ("Framebuffer is invalid.", log.entries[0].message);
    // The renderer keeps the invalid target as current; it does not fall back to the screen.
    EXPECT_EQ(&colour, rig.Renderer().GetCurrentRenderTarget()->GetColourBuffer());

    // Drawing into it goes nowhere, harmlessly.
    auto quad = rig.Vertices(Quad(0, 0, 8, 8));
    // Drawing into the incomplete framebuffer must not fail. After switching back and clearing
    // blue, window pixel (4, 4) shows only the clear.
    rig.Draw(PrimitiveType::Quads, quad.get());
    rig.Renderer().SetRenderTarget(nullptr);
    rig.Clear(0, 0, 1, 1);
    EXPECT_PIXEL(rig, 4, 4, Rgba(0, 0, 255, 255));
}

TEST(RendererTarget, ANewContextGetsFramebuffersOfItsOwn)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Renderer& r = rig.Renderer();
    auto texture = RenderTexture(rig);
    // The texture is the current target when the recreation notice arrives.
    r.SetRenderTarget(texture->GetRenderTarget());

    // Framebuffers are not shared between contexts; textures are. After the
    // notification the screen is the target and the texture's framebuffer is
    // made and attached again.
    r.OnContextRecreated();
    EXPECT_EQ(r.GetDefaultRenderTarget()->GetColourBuffer(), r.GetCurrentRenderTarget()->GetColourBuffer());
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(0, bound);

    FenmoorTest::GLCallCounter gl;
    r.SetRenderTarget(texture->GetRenderTarget());
    // The first use after recreation makes and attaches the texture's framebuffer once.
    EXPECT_EQ(1, gl.Count("glFramebufferTexture2D"));
    // The green clear goes through the new framebuffer. The texture keeps it, and it is read back
    // at (8, 8).
    rig.Clear(0, 1, 0, 1);
    r.SetRenderTarget(nullptr);
    EXPECT_EQ(RendererTest::ToText(Rgba(0, 255, 0, 255)), RendererTest::ToText(TexturePixel(*texture, 8, 8)));
}
