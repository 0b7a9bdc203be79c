#pragma once
#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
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

        // True when a display is reachable; GL tests skip without one, but
        // where the run promises one (FENMOOR_DISPLAY_REQUIRED=1, as the
        // test script sets) an unreachable display also fails the running
        // test. The first connection stays open for the process's life.
        static bool DisplayAvailable();

    private:
        unsigned m_Width;
        unsigned m_Height;
        std::unique_ptr<sf::RenderWindow> m_Window;
    };
}

namespace FenmoorTest
{
    // Counts the GL calls the code under test makes, by swapping libepoxy's
    // global function pointers for counting wrappers (resolved straight from
    // the GL library, so epoxy's lazy resolver cannot undo the swap) while
    // the counter lives. Needs a current context; one counter at a time.
    // Counted: program, texture, buffer, framebuffer and capability state,
    // blending, depth, clearing, viewport, scissor, pixel store, uniforms,
    // texture uploads and parameters, vertex attribute pointers and draws.
    class GLCallCounter
    {
    public:
        struct DrawRecord
        {
            std::string function; // "glDrawArrays" or "glDrawElements"
            uint32_t mode;
            int32_t count;
            uint32_t indexType; // 0 for glDrawArrays
        };

        GLCallCounter();
        ~GLCallCounter();
        GLCallCounter(const GLCallCounter&) = delete;
        GLCallCounter& operator=(const GLCallCounter&) = delete;

        // Calls of one function ("glUseProgram") since construction or Reset.
        int Count(const std::string& function) const;
        // Calls of every counted function whose name starts with the prefix
        // ("glUniform" counts all uniform uploads).
        int CountPrefix(const std::string& prefix) const;
        // Every counted call.
        int Total() const;
        const std::map<std::string, int>& Counts() const;
        // The draws, in order.
        const std::vector<DrawRecord>& Draws() const;
        void Reset();
    };
}

// Skips the current test when no X display can be reached (and fails it
// where a display is promised).
#define FENMOOR_REQUIRE_DISPLAY()                                         \
    do {                                                                  \
        if (!FenmoorTest::GLTestContext::DisplayAvailable())              \
            GTEST_SKIP() << "no X display";                               \
    } while (0)
