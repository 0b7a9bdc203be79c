// The test GPU is Mesa's software renderer on the virtual display: prove the
// context is real, compatibility-profile OpenGL that draws what it is told.
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include "GLTestContext.h"

TEST(GLContext, IsCompatibilityProfileAndDraws)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::GLTestContext gl(64, 64);

    EXPECT_GE(epoxy_gl_version(), 21);
    GLint mask = 0;
    if (epoxy_gl_version() >= 32)
    {
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
        EXPECT_EQ(0, mask & GL_CONTEXT_CORE_PROFILE_BIT);
    }

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(0xFF0000FFu, gl.PixelAt(10, 10));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
