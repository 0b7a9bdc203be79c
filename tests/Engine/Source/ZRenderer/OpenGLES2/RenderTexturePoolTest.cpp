// The render-texture pool over real GL render textures: reuse by size and
// depth format, screen-sized textures across a screen resize, and a factory
// that makes none.
#include "BatcherTestRig.h"

#include "ZRenderer/IRenderBuffer.h"
#include "ZRenderer/IRenderTarget.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/RenderTexturePool.h"

using namespace ZRenderer;
using BatcherTest::NoRenderTextures;
using BatcherTest::Rig;

TEST(RenderTexturePool, HandsReleasedTexturesOutAgain)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    RenderTexturePool pool(*rig.GetRenderer());

    IRenderTexture* a = pool.AcquireSized(16, 8, 0, 0, 1, 1, 1, 1);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(16u, a->GetWidth());
    EXPECT_EQ(8u, a->GetHeight());
    IRenderTexture* b = pool.AcquireSized(16, 8, 0, 0, 1, 1, 1, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(2u, pool.GetTextureCount());

    pool.Release(a);
    EXPECT_EQ(a, pool.AcquireSized(16, 8, 0, 0, 1, 1, 1, 1));
    pool.Release(a);
    // Colour format and settings do not take part in matching.
    EXPECT_EQ(a, pool.AcquireSized(16, 8, 0, 2, 0, 0, 0, 0));
    // Width, height and depth format do.
    IRenderTexture* wider = pool.AcquireSized(17, 8, 0, 0, 1, 1, 1, 1);
    IRenderTexture* withDepth = pool.AcquireSized(16, 8, 16, 0, 1, 1, 1, 1);
    EXPECT_NE(a, wider);
    EXPECT_NE(a, withDepth);
    EXPECT_EQ(4u, pool.GetTextureCount());

    // Releasing twice, or a texture the pool did not make, changes nothing.
    pool.Release(b);
    pool.Release(b);
    auto foreign = rig.Factory().CreateRenderTexture(16, 8, 0, 0, 1, 1, 1, 1);
    pool.Release(foreign.get());
    EXPECT_EQ(1u, pool.GetFreeCount());
    EXPECT_EQ(4u, pool.GetTextureCount());
}

TEST(RenderTexturePool, ScreenSizedTexturesFollowTheScreen)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig(64, 48);
    OpenGLES2::Renderer& renderer = rig.Renderer();
    RenderTexturePool pool(renderer);

    IRenderTexture* freeOne = pool.AcquireScreenSized(false, 1, 1, 1, 1);
    IRenderTexture* heldOne = pool.AcquireScreenSized(false, 1, 1, 1, 1);
    IRenderTexture* sized = pool.AcquireSized(64, 48, 0, 0, 1, 1, 1, 1);
    ASSERT_NE(nullptr, freeOne);
    EXPECT_EQ(64u, freeOne->GetWidth());
    EXPECT_EQ(48u, freeOne->GetHeight());
    // The screen's colour format; with depth, the screen's depth format.
    EXPECT_EQ(renderer.GetDefaultRenderTarget()->GetColourBuffer()->GetColourFormat(), freeOne->GetFormat());
    IRenderTexture* deep = pool.AcquireScreenSized(true, 1, 1, 1, 1);
    EXPECT_NE(freeOne, deep);
    pool.Release(deep);
    pool.Release(freeOne);
    pool.Release(sized);
    EXPECT_EQ(4u, pool.GetTextureCount());

    const b2Vec2 size(32, 24);
    renderer.OnScreenResized(size);
    pool.OnScreenResized(size);
    // The free screen-sized ones of the old size are gone; the held one and
    // the one that is not screen-sized stay.
    EXPECT_EQ(2u, pool.GetTextureCount());
    pool.Release(heldOne);
    EXPECT_EQ(1u, pool.GetTextureCount());

    IRenderTexture* fresh = pool.AcquireScreenSized(false, 1, 1, 1, 1);
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(32u, fresh->GetWidth());
    EXPECT_EQ(24u, fresh->GetHeight());
    EXPECT_EQ(sized, pool.AcquireSized(64, 48, 0, 0, 1, 1, 1, 1));
}

TEST(RenderTexturePool, AnswersNoneWhenTheFactoryMakesNone)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig(64, 64, [](IRenderHost* host) { return std::make_unique<NoRenderTextures>(host); });
    RenderTexturePool pool(*rig.GetRenderer());
    EXPECT_EQ(nullptr, pool.AcquireScreenSized(false, 1, 1, 1, 1));
    EXPECT_EQ(nullptr, pool.AcquireSized(8, 8, 0, 0, 1, 1, 1, 1));
    EXPECT_EQ(0u, pool.GetTextureCount());
    EXPECT_EQ(0u, pool.GetFreeCount());
}
