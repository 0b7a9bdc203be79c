// The GL state caches: repeated settings and repeated identical draws cost
// no GL call; changes cost exactly the calls they need.
#include "RendererTestRig.h"

#include "ZRenderer/Image2D.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"

using namespace ZRenderer;
using namespace ZRenderer::OpenGLES2;
using RendererTest::Quad;
using RendererTest::Rig;

namespace
{
    // Builds a 4x4 texture of one grey shade with alpha 255, clamped and nearest-filtered. Calling
    // it with different shades gives two separate textures, so switching between them is a real
    // change of binding.
    std::unique_ptr<ITexture2D> Texture(Rig& rig, unsigned char shade)
    {
        Image2D<ZUtil::Colour<unsigned char>> image(4, 4);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                image.SetPixel(x, y, ZUtil::Colour<unsigned char>(shade, shade, shade, 255));
        return rig.Factory().CreateTextureFromImage(&image, TextureFormat::RGBA, TextureWrap::Clamp,
                                                    TextureWrap::Clamp, TextureFilter::Nearest,
                                                    TextureFilter::Nearest);
    }

    // Counts every recorded GL call except the two draw calls and glVertexAttribPointer, which may
    // legitimately recur on each draw. What remains is the program, texture, buffer, uniform and
    // capability traffic the caches exist to suppress, so a fully cached repeat leaves 0.
    int StateCalls(const FenmoorTest::GLCallCounter& gl)
    {
        return gl.Total() - gl.Count("glDrawElements") - gl.Count("glDrawArrays") -
               gl.Count("glVertexAttribPointer");
    }
}

TEST(RendererStateCache, RepeatedIdenticalDrawsIssueNoRedundantStateCalls)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto texture = Texture(rig, 200);
    rig.Material()->SetTexture(texture.get());
    rig.Material()->SetBlendMode(1);
    auto quads = rig.Vertices(Quad(4, 4, 30, 30));
    auto triangles = rig.Vertices(std::vector<VertexPos>{{{40, 40}}, {{60, 40}}, {{40, 60}}});
    auto drawBoth = [&] {
        rig.Draw(PrimitiveType::Quads, quads.get());
        rig.Draw(PrimitiveType::Triangles, triangles.get());
    };
    // This first pass fills every cache before the counter exists, so the loop below measures
    // nothing but repeats.
    drawBoth();

    // The counter records only calls made after it is constructed or last reset.
    FenmoorTest::GLCallCounter gl;
    for (int i = 0; i < 3; ++i)
        drawBoth();
    // Three passes of drawBoth must give exactly three of each draw call, so each pass issues one
    // glDrawElements and one glDrawArrays. Each named check below points at the kind of state that
    // leaked if StateCalls is not 0.
    EXPECT_EQ(3, gl.Count("glDrawElements"));
    EXPECT_EQ(3, gl.Count("glDrawArrays"));
    EXPECT_EQ(0, StateCalls(gl)) << "program, texture, buffer, uniform or capability calls were repeated";
    EXPECT_EQ(0, gl.Count("glUseProgram"));
    EXPECT_EQ(0, gl.Count("glBindTexture"));
    EXPECT_EQ(0, gl.Count("glBindBuffer"));
    EXPECT_EQ(0, gl.CountPrefix("glUniform"));

    // Changing the texture costs one bind; changing back one more. (Making
    // a texture binds it while its pixels are uploaded: draw once after.)
    auto other = Texture(rig, 100);
    drawBoth();
    // Resetting here leaves only the two texture switches in the count.
    gl.Reset();
    rig.Material()->SetTexture(other.get());
    drawBoth();
    rig.Material()->SetTexture(texture.get());
    drawBoth();
    EXPECT_EQ(2, gl.Count("glBindTexture"));
    EXPECT_EQ(0, gl.Count("glUseProgram"));

    // Moving the model matrix uploads the matrices once per draw that sees
    // a new value, nothing else.
    gl.Reset();
    // Moving the model matrix changes the model-view-projection value, so the next draw of each
    // shape must upload it.
    rig.Renderer().GetModelStack().Translate(1, 0, 0);
    drawBoth();
    EXPECT_EQ(0, gl.Count("glBindTexture"));
    EXPECT_EQ(0, gl.Count("glUseProgram"));
    EXPECT_GE(gl.Count("glUniformMatrix4fv"), 1);
    // The counter is not reset before the second drawBoth. An unchanged total therefore means the
    // repeat with the same matrix added no matrix upload.
    const int matrices = gl.Count("glUniformMatrix4fv");
    drawBoth();
    EXPECT_EQ(matrices, gl.Count("glUniformMatrix4fv"));
    // The material is cleared while texture still exists, because locals are destroyed before the
    // rig.
    rig.Material()->SetTexture(nullptr);
}

TEST(RendererStateCache, RenderStateChangesIssueOnlyTheCallsTheyNeed)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto quad = rig.Vertices(Quad(4, 4, 30, 30));
    IStandardMaterial* material = rig.Material();
    // This draw sets the baseline state the counts below compare against.
    rig.Draw(PrimitiveType::Quads, quad.get());

    FenmoorTest::GLCallCounter gl;
    material->SetBlendFactors(MaterialBlendFactor::One, MaterialBlendFactor::OneMinusSrcAlpha);
    rig.Draw(PrimitiveType::Quads, quad.get());
    EXPECT_EQ(1, gl.Count("glEnable"));
    // Setting the factors costs exactly one capability change and one glBlendFunc across the draw.
    EXPECT_EQ(1, gl.Count("glBlendFunc"));

    // Blending off and on again with the same factors: GL still holds them.
    gl.Reset();
    material->DisableBlending();
    // Only the capability flips between these two draws, and both draws use the same factors, so
    // no second glBlendFunc is needed.
    rig.Draw(PrimitiveType::Quads, quad.get());
    material->EnableBlending();
    rig.Draw(PrimitiveType::Quads, quad.get());
    EXPECT_EQ(1, gl.Count("glDisable"));
    EXPECT_EQ(1, gl.Count("glEnable"));
    EXPECT_EQ(0, gl.Count("glBlendFunc"));

    gl.Reset();
    material->SetLineWidth(3.0f);
    material->SetDepthWriteEnabled(true);
    rig.Draw(PrimitiveType::Quads, quad.get());
    // The second identical draw adds nothing, which is why each count stays at 1 after two draws.
    rig.Draw(PrimitiveType::Quads, quad.get());
    EXPECT_EQ(1, gl.Count("glLineWidth"));
    EXPECT_EQ(1, gl.Count("glDepthMask"));
    // Writing depth without testing runs the depth test with GL_ALWAYS,
    // which GL already holds: without either, the material asks for it too.
    EXPECT_EQ(0, gl.Count("glDepthFunc"));
    EXPECT_EQ(1, gl.Count("glEnable")) << "GL_DEPTH_TEST";
    // Reading GL back directly confirms that the cached belief below matches what GL really holds.
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(GL_ALWAYS, func);
    const GLRenderState& current = rig.Renderer().GetCurrentRenderState();
    EXPECT_TRUE(current.depthTest);
    EXPECT_EQ(uint32_t(GL_ALWAYS), current.depthFunc);
    EXPECT_EQ(3.0f, current.lineWidth);
}

TEST(RendererStateCache, ClearValuesAreSentOnlyWhenTheyChange)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    FenmoorTest::GLCallCounter gl;
    // Transparent black matches a fresh context, so only the clear colour is skipped. glClear
    // itself is still issued.
    rig.Renderer().Clear(ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 0, 0), 1.0f);
    EXPECT_EQ(0, gl.Count("glClearColor")) << "a fresh context already clears to transparent black";
    EXPECT_EQ(1, gl.Count("glClear"));

    rig.Renderer().Clear(ClearFlags::Colour, ZUtil::Colour<float>(0.5f, 0, 0, 1), 1.0f);
    rig.Renderer().Clear(ClearFlags::Colour, ZUtil::Colour<float>(0.5f, 0, 0, 1), 1.0f);
    // Equal as bytes: 0.5 and 0.501 both give 128.
    rig.Renderer().Clear(ClearFlags::Colour, ZUtil::Colour<float>(0.501f, 0, 0, 1), 1.0f);
    // The first 0.5 is sent. The identical repeat and the byte-equal 0.501 are both skipped.
    EXPECT_EQ(1, gl.Count("glClearColor"));
    // Reading the pixel shows the colour that was sent actually reached the framebuffer.
    EXPECT_PIXEL(rig, 5, 5, RendererTest::Rgba(128, 0, 0, 255));

    gl.Reset();
    // A depth of 1.0 matches GL's default clear depth, so it is skipped. The first 0.5 is sent and
    // its repeat is not, which gives one glClearDepth. With only the depth flag set, no colour is
    // sent, yet all three clears still issue glClear.
    rig.Renderer().Clear(ClearFlags::Depth, ZUtil::Colour<float>(), 1.0f);
    rig.Renderer().Clear(ClearFlags::Depth, ZUtil::Colour<float>(), 0.5f);
    rig.Renderer().Clear(ClearFlags::Depth, ZUtil::Colour<float>(), 0.5f);
    EXPECT_EQ(1, gl.Count("glClearDepth"));
    EXPECT_EQ(0, gl.Count("glClearColor"));
    EXPECT_EQ(3, gl.Count("glClear"));

    gl.Reset();
    // With these flag values the renderer issues no GL call at all, neither a clear value nor
    // glClear.
    rig.Renderer().Clear(0, ZUtil::Colour<float>(1, 1, 1, 1), 0.0f);
    rig.Renderer().Clear(4, ZUtil::Colour<float>(1, 1, 1, 1), 0.0f);
    EXPECT_EQ(0, gl.Total());
}

TEST(RendererStateCache, ClearingDepthTurnsDepthWritingBackOn)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto quad = rig.Vertices(Quad(4, 4, 30, 30));
    rig.Draw(PrimitiveType::Quads, quad.get()); // the standard material writes no depth
    ASSERT_FALSE(rig.Renderer().GetCurrentRenderState().depthWrite);

    FenmoorTest::GLCallCounter gl;
    // GL's depth write mask also limits glClear on the depth buffer. Clearing depth therefore
    // turns writing on first, at the cost of one glDepthMask, and updates the cached depthWrite so
    // a later draw knows to turn it off again.
    rig.Renderer().Clear(ClearFlags::Depth, ZUtil::Colour<float>(), 1.0f);
    EXPECT_EQ(1, gl.Count("glDepthMask"));
    EXPECT_TRUE(rig.Renderer().GetCurrentRenderState().depthWrite);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(GL_TRUE, mask);
}

TEST(RendererStateCache, ScissorViewportPixelStoreAndBuffersAreCached)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Renderer& r = rig.Renderer();
    FenmoorTest::GLCallCounter gl;

    // Each duplicate setting is skipped, giving one glScissor and one glEnable.
    r.SetScissor(1, 2, 30, 40);
    r.SetScissor(1, 2, 30, 40);
    r.SetScissorEnabled(true);
    r.SetScissorEnabled(true);
    EXPECT_EQ(1, gl.Count("glScissor"));
    EXPECT_EQ(1, gl.Count("glEnable"));
    int32_t box[4];
    // The getter reports the cached box, which matches what was set.
    r.GetScissor(box[0], box[1], box[2], box[3]);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 30, 40}), std::vector<int32_t>(box, box + 4));
    EXPECT_TRUE(r.IsScissorEnabled());
    // The counter was not reset, so the one glDisable comes from this call alone.
    r.SetScissorEnabled(false);
    EXPECT_EQ(1, gl.Count("glDisable"));

    gl.Reset();
    r.SetRenderTarget(nullptr); // already the screen at this size
    // The first viewport differs from the current one and is sent. The repeat is skipped.
    r.SetViewport(0, 0, 10, 10);
    r.SetViewport(0, 0, 10, 10);
    EXPECT_EQ(0, gl.Count("glBindFramebuffer"));
    EXPECT_EQ(1, gl.Count("glViewport"));

    gl.Reset();
    // Each cached parameter keeps its own value. The unpack alignment 2 is sent once and the pack
    // alignment 8 once; the row length is dropped, which gives two glPixelStorei.
    r.SetPixelStore(GL_UNPACK_ALIGNMENT, 2);
    r.SetPixelStore(GL_UNPACK_ALIGNMENT, 2);
    r.SetPixelStore(GL_PACK_ALIGNMENT, 8);
    r.SetPixelStore(GL_UNPACK_ROW_LENGTH, 8); // not cached: ignored
    EXPECT_EQ(2, gl.Count("glPixelStorei"));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(2, alignment);
    GLint rowLength = -1;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    // The row length still reads GL's default of 0, so it never reached GL.
    EXPECT_EQ(0, rowLength);

    gl.Reset();
    // The buffer name comes straight from GL. The renderer tracks only the name, not who created
    // it.
    GLuint name = 0;
    glGenBuffers(1, &name);
    r.BindArrayBuffer(name);
    r.BindArrayBuffer(name);
    r.UnbindArrayBuffer();
    r.UnbindArrayBuffer();
    r.BindElementArrayBuffer(name);
    r.BindElementArrayBuffer(name);
    r.UnbindElementArrayBuffer();
    // Each target keeps its own cache. Array bind, array unbind, element bind and element unbind
    // are sent, and the three repeats are skipped, giving four glBindBuffer.
    EXPECT_EQ(4, gl.Count("glBindBuffer"));
    // Both targets were left unbound through the renderer, so its cache names this buffer on
    // neither target when it is deleted.
    glDeleteBuffers(1, &name);
}

TEST(RendererStateCache, ResetStateForgetsWhatGLWasBelievedToHold)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto texture = Texture(rig, 255);
    rig.Material()->SetTexture(texture.get());
    auto quad = rig.Vertices(Quad(4, 4, 30, 30));
    // Scissor, clip plane, texture and program are all made current, so that the reset below has
    // something to forget.
    rig.Renderer().SetScissorEnabled(true);
    rig.Renderer().SetClipRect(0, 1, 0, 0, 0);
    rig.Draw(PrimitiveType::Quads, quad.get());

    // After OnContextRecreated, scissor and clip report disabled, and the next draw cannot rely on
    // any earlier binding.
    rig.Renderer().OnContextRecreated();
    EXPECT_FALSE(rig.Renderer().IsScissorEnabled());
    EXPECT_FALSE(rig.Renderer().IsClipEnabled(0));
    FenmoorTest::GLCallCounter gl;
    // The draw re-sends the program and texture bindings exactly once each.
    rig.Draw(PrimitiveType::Quads, quad.get());
    EXPECT_EQ(1, gl.Count("glUseProgram"));
    EXPECT_EQ(1, gl.Count("glBindTexture"));
    rig.Material()->SetTexture(nullptr);
}

TEST(RendererStateCache, ForgettingATextureUnbindsItEverywhere)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto texture = Texture(rig, 255);
    rig.Material()->SetTexture(texture.get());
    auto quad = rig.Vertices(Quad(4, 4, 30, 30));
    rig.Draw(PrimitiveType::Quads, quad.get());

    // What a texture's destructor (or a texture whose loading failed) does:
    // afterwards nothing in the cache still names it, so a later texture at
    // the same address is bound when it is wanted.
    FenmoorTest::GLCallCounter gl;
    // Forgetting the bound texture costs one glBindTexture, which leaves texture 0 bound as the
    // read-back shows.
    rig.Renderer().ForgetTexture(texture.get());
    EXPECT_EQ(1, gl.Count("glBindTexture"));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(0, bound);

    gl.Reset();
    // The material still names this texture. The cache no longer believes it is bound, so the draw
    // binds it again.
    rig.Draw(PrimitiveType::Quads, quad.get());
    EXPECT_EQ(1, gl.Count("glBindTexture"));
    rig.Material()->SetTexture(nullptr);
}
