#include "GLTestContext.h"

#include <X11/Xlib.h>
#include <epoxy/gl.h>

namespace FenmoorTest
{
    GLTestContext::GLTestContext(unsigned width, unsigned height)
        : m_Width(width), m_Height(height)
    {
        sf::ContextSettings settings;
        settings.depthBits = 24;
        settings.stencilBits = 8;
        settings.majorVersion = 2;
        settings.minorVersion = 1;
        m_Window = std::make_unique<sf::RenderWindow>(sf::VideoMode(width, height), "fenmoor-test",
                                                      sf::Style::Titlebar, settings);
        m_Window->setActive(true);
        glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    }

    GLTestContext::~GLTestContext() = default;

    std::vector<std::uint8_t> GLTestContext::ReadPixels(int x, int y, int w, int h) const
    {
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    std::uint32_t GLTestContext::PixelAt(int x, int y) const
    {
        auto p = ReadPixels(x, y, 1, 1);
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }

    bool GLTestContext::DisplayAvailable()
    {
        // SFML aborts when DISPLAY names no running server: ask Xlib first.
        Display* d = XOpenDisplay(nullptr);
        if (!d)
            return false;
        XCloseDisplay(d);
        return true;
    }
}
