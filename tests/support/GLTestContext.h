#pragma once
#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdint>
#include <memory>
#include <vector>

namespace FenmoorTest
{
    // A real OpenGL context (Mesa under the test's virtual X display) in a
    // small window. Tests draw into its back buffer and read pixels back.
    class GLTestContext
    {
    public:
        explicit GLTestContext(unsigned width = 128, unsigned height = 128);
        ~GLTestContext();

        unsigned Width() const { return m_Width; }
        unsigned Height() const { return m_Height; }
        sf::RenderWindow& Window() { return *m_Window; }

        // RGBA pixels of the current read buffer, bottom row first (GL order).
        std::vector<std::uint8_t> ReadPixels(int x, int y, int w, int h) const;
        // One RGBA pixel at (x, y), y counted from the bottom as GL does.
        std::uint32_t PixelAt(int x, int y) const;

        // True when a display is reachable; GL tests skip without one.
        static bool DisplayAvailable();

    private:
        unsigned m_Width;
        unsigned m_Height;
        std::unique_ptr<sf::RenderWindow> m_Window;
    };
}

// Skips the current test when no X display can be reached.
#define FENMOOR_REQUIRE_DISPLAY()                                         \
    do {                                                                  \
        if (!FenmoorTest::GLTestContext::DisplayAvailable())              \
            GTEST_SKIP() << "no X display";                               \
    } while (0)
