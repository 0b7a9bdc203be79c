/*
 * Gives tests a real GL context in an SFML window, a probe for a reachable X display, and a
 * counter of GL calls. The window's context is made current on construction, so the GL calls that
 * follow on this thread have a context. The counter keeps its counts and draw records in
 * file-level globals. It swaps epoxy's function pointers to wrappers on construction and back on
 * destruction, so one may live at a time and every reader sees the same shared totals. The list of
 * counted functions is one macro expanded three times: to declare the wrappers, to install them
 * and to restore epoxy.
 */
#include "GLTestContext.h"

// Before Xlib, whose macros (None, Bool) break GoogleTest's headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <epoxy/gl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>


namespace FenmoorTest
{
    GLTestContext::GLTestContext(unsigned width, unsigned height)
        : m_Width(width), m_Height(height)
    {
        // The settings request a 24-bit depth buffer, an 8-bit stencil buffer and a GL 2.1
        // context; SFML treats them as requests the driver may adjust.
        sf::ContextSettings settings;
        settings.depthBits = 24;
        settings.stencilBits = 8;
        settings.majorVersion = 2;
        settings.minorVersion = 1;
        m_Window = std::make_unique<sf::RenderWindow>(sf::VideoMode(width, height), "fenmoor-test",
                                                      sf::Style::Titlebar, settings);
        // Makes the window's context current on this thread, which the glViewport below and later
        // GL calls here rely on.
        m_Window->setActive(true);
        // The viewport covers the whole window; with a GLCallCounter alive, this call is counted
        // like any other glViewport.
        glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    }

    GLTestContext::~GLTestContext() = default;

    std::vector<std::uint8_t> GLTestContext::ReadPixels(int x, int y, int w, int h) const
    {
        // The buffer holds w*h RGBA pixels of four bytes each, bottom row first; w=2, h=3 gives 24
        // bytes.
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        // Alignment 1 packs rows with no padding, matching the buffer's size; with a GLCallCounter
        // alive this glPixelStorei is counted.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    std::uint32_t GLTestContext::PixelAt(int x, int y) const
    {
        auto p = ReadPixels(x, y, 1, 1);
        // Packs R, G, B and A from high byte to low: opaque red (255, 0, 0, 255) gives 0xFF0000FF.
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }

    // SFML aborts when DISPLAY names no running server: ask Xlib first.
    //
    // The first connection made stays open until the process ends (it is
    // never used). An X server started without -noreset resets whenever its
    // last client leaves, and a connection made meanwhile waits (up to most
    // of a second) or is refused; a test process that holds no connection
    // between its tests is the next client after such an exit, e.g. right
    // after a death test whose child ran the game. Kept as a client, the
    // process never lets the server go empty. A death test's child inherits
    // the socket and never uses it; its exit closes only its copy.
    //
    // Where the run promises a display (FENMOOR_DISPLAY_REQUIRED=1, as
    // scripts/test.sh sets) an unreachable one fails the running test,
    // saying why, as well as answering false: a skipped GL test would pass
    // unseen.
    bool GLTestContext::DisplayAvailable()
    {
        // Holds the first successful connection; once it is set, later calls answer true without
        // contacting the server.
        static Display* kept = nullptr;
        if (kept != nullptr)
            return true;
        // errno is cleared so that a failure which sets no errno reports "no system error" rather
        // than a stale value.
        errno = 0;
        kept = XOpenDisplay(nullptr);
        if (kept != nullptr)
            return true;
        // Saved before getenv and building the message can change errno.
        const int error = errno;
        const char* required = std::getenv("FENMOOR_DISPLAY_REQUIRED");
        // Only the exact value "1" adds a failure; any other value, or none, leaves just the false
        // answer.
        if (required != nullptr && std::strcmp(required, "1") == 0)
        {
            const char* name = std::getenv("DISPLAY");
            // ADD_FAILURE marks the running test failed but lets it continue, so the caller still
            // receives false and the macro still skips.
            ADD_FAILURE() << "cannot connect to the X display \"" << (name != nullptr ? name : "") << "\" ("
                          << (error != 0 ? std::strerror(error) : "no system error")
                          << ") though FENMOOR_DISPLAY_REQUIRED=1 promises one: the test cannot run";
        }
        return false;
    }
}

// ---------------------------------------------------------------------------
// GL call counter

#include <epoxy/glx.h>

#include <cassert>
#include <stdexcept>

namespace FenmoorTest
{
    namespace
    {
        // Calls per wrapped function name, shared by every counter; std::map keeps the names
        // sorted for Counts().
        std::map<std::string, int> g_Counts;
        // Every draw through the two draw wrappers, in call order.
        std::vector<GLCallCounter::DrawRecord> g_Draws;
        // Set while the wrappers are installed; the constructor's assert checks it.
        bool g_Installed = false;

        // operator[] inserts a zero entry the first time a name is seen, so only functions called
        // at least once appear in Counts().
        void Bump(const char* name) { ++g_Counts[name]; }

        template <class F>
        F Resolve(const char* name)
        {
            // Asks GLX for the library's own entry point, bypassing epoxy. The wrapper then
            // forwards to the real function and not to epoxy's pointer, which by then points at
            // the wrapper. A null answer throws.
            auto f = reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
            if (f == nullptr)
                throw std::runtime_error(std::string("GL call counter: no entry point ") + name);
            return f;
        }
    }

// name, parameter list, argument list
#define FENMOOR_COUNTED_GL(X)                                                                                   \
    X(glUseProgram, (GLuint a), (a))                                                                            \
    X(glBindTexture, (GLenum a, GLuint b), (a, b))                                                              \
    X(glActiveTexture, (GLenum a), (a))                                                                         \
    X(glBindBuffer, (GLenum a, GLuint b), (a, b))                                                               \
    X(glBufferData, (GLenum a, GLsizeiptr b, const void* c, GLenum d), (a, b, c, d))                            \
    X(glBufferSubData, (GLenum a, GLintptr b, GLsizeiptr c, const void* d), (a, b, c, d))                       \
    X(glBindFramebuffer, (GLenum a, GLuint b), (a, b))                                                          \
    X(glFramebufferTexture2D, (GLenum a, GLenum b, GLenum c, GLuint d, GLint e), (a, b, c, d, e))               \
    X(glFramebufferRenderbuffer, (GLenum a, GLenum b, GLenum c, GLuint d), (a, b, c, d))                        \
    X(glCheckFramebufferStatus, (GLenum a), (a))                                                                \
    X(glEnable, (GLenum a), (a))                                                                                \
    X(glDisable, (GLenum a), (a))                                                                               \
    X(glBlendFunc, (GLenum a, GLenum b), (a, b))                                                                \
    X(glDepthMask, (GLboolean a), (a))                                                                          \
    X(glDepthFunc, (GLenum a), (a))                                                                             \
    X(glLineWidth, (GLfloat a), (a))                                                                            \
    X(glClearColor, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d))                                 \
    X(glClearDepth, (GLdouble a), (a))                                                                          \
    X(glClear, (GLbitfield a), (a))                                                                             \
    X(glViewport, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))                                       \
    X(glScissor, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))                                        \
    X(glPixelStorei, (GLenum a, GLint b), (a, b))                                                               \
    X(glUniform1f, (GLint a, GLfloat b), (a, b))                                                                \
    X(glUniform1i, (GLint a, GLint b), (a, b))                                                                  \
    X(glUniform2fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))                                          \
    X(glUniform3fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))                                          \
    X(glUniform4fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))                                          \
    X(glUniform4f, (GLint a, GLfloat b, GLfloat c, GLfloat d, GLfloat e), (a, b, c, d, e))                      \
    X(glUniformMatrix4fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d))                    \
    X(glTexParameteri, (GLenum a, GLenum b, GLint c), (a, b, c))                                                \
    X(glTexImage2D,                                                                                             \
      (GLenum a, GLint b, GLint c, GLsizei d, GLsizei e, GLint f, GLenum g, GLenum h, const void* i),           \
      (a, b, c, d, e, f, g, h, i))                                                                              \
    X(glTexSubImage2D,                                                                                          \
      (GLenum a, GLint b, GLint c, GLint d, GLsizei e, GLsizei f, GLenum g, GLenum h, const void* i),           \
      (a, b, c, d, e, f, g, h, i))                                                                              \
    X(glVertexAttribPointer, (GLuint a, GLint b, GLenum c, GLboolean d, GLsizei e, const void* f),              \
      (a, b, c, d, e, f))

// For each listed function this declares three things: the real entry point, epoxy's pointer as
// found before installation, and a wrapper. The wrapper has the same parameters, counts the call
// under the function's name, forwards the arguments and returns whatever the real function
// returns.
#define FENMOOR_DECLARE_COUNTED(name, params, args)                                                            \
    namespace                                                                                                   \
    {                                                                                                           \
        decltype(epoxy_##name) g_Real_##name = nullptr;                                                         \
        decltype(epoxy_##name) g_Saved_##name = nullptr;                                                        \
        auto Counted_##name params                                                                              \
        {                                                                                                       \
            Bump(#name);                                                                                        \
            return g_Real_##name args;                                                                          \
        }                                                                                                       \
    }

    // Expands to one real pointer, one saved pointer and one wrapper per function in the list.
    FENMOOR_COUNTED_GL(FENMOOR_DECLARE_COUNTED)

    namespace
    {
        // The two draw calls are written by hand because their wrappers also record a DrawRecord.
        // Installation and restoration still use the list's macros, called with empty parameter
        // and argument lists that those macros ignore.
        decltype(epoxy_glDrawArrays) g_Real_glDrawArrays = nullptr;
        decltype(epoxy_glDrawArrays) g_Saved_glDrawArrays = nullptr;
        decltype(epoxy_glDrawElements) g_Real_glDrawElements = nullptr;
        decltype(epoxy_glDrawElements) g_Saved_glDrawElements = nullptr;

        void Counted_glDrawArrays(GLenum mode, GLint first, GLsizei count)
        {
            Bump("glDrawArrays");
            // Records the mode and vertex count, with index type 0; first is not kept.
            g_Draws.push_back({"glDrawArrays", mode, count, 0});
            g_Real_glDrawArrays(mode, first, count);
        }

        void Counted_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
        {
            Bump("glDrawElements");
            // Records the mode, index count and index type; the indices pointer is not kept.
            g_Draws.push_back({"glDrawElements", mode, count, type});
            g_Real_glDrawElements(mode, count, type, indices);
        }
    }

    GLCallCounter::GLCallCounter()
    {
        assert(!g_Installed && "one GL call counter at a time");
#define FENMOOR_INSTALL_COUNTED(name, params, args)                                                            \
    g_Real_##name = Resolve<decltype(epoxy_##name)>(#name);                                                     \
    g_Saved_##name = epoxy_##name;                                                                              \
    epoxy_##name = Counted_##name;
        // For each function: resolve the real entry point, remember epoxy's current pointer, then
        // point epoxy's global at the wrapper, so code calling through epoxy reaches the wrapper.
        FENMOOR_COUNTED_GL(FENMOOR_INSTALL_COUNTED)
        FENMOOR_INSTALL_COUNTED(glDrawArrays, (), ())
        FENMOOR_INSTALL_COUNTED(glDrawElements, (), ())
#undef FENMOOR_INSTALL_COUNTED
        g_Installed = true;
        // Clears whatever an earlier counter left in the shared globals, so counts start from
        // zero.
        Reset();
    }

    // The counts and draws stay in the globals until the next counter's construction clears them.
    GLCallCounter::~GLCallCounter()
    {
// Puts back the pointer each epoxy global held before installation, so later calls bypass the
// wrappers.
#define FENMOOR_RESTORE_COUNTED(name, params, args) epoxy_##name = g_Saved_##name;
        FENMOOR_COUNTED_GL(FENMOOR_RESTORE_COUNTED)
        FENMOOR_RESTORE_COUNTED(glDrawArrays, (), ())
        FENMOOR_RESTORE_COUNTED(glDrawElements, (), ())
#undef FENMOOR_RESTORE_COUNTED
        g_Installed = false;
    }

    int GLCallCounter::Count(const std::string& function) const
    {
        // find does not insert, so a function that was never called, or is not counted at all,
        // gives 0.
        const auto found = g_Counts.find(function);
        return found != g_Counts.end() ? found->second : 0;
    }

    int GLCallCounter::CountPrefix(const std::string& prefix) const
    {
        int total = 0;
        // Sums every name whose first prefix.size() characters equal the prefix: "glUniform" adds
        // glUniform1f, glUniform4fv, glUniformMatrix4fv and the rest.
        for (const auto& [name, count] : g_Counts)
            if (name.compare(0, prefix.size(), prefix) == 0)
                total += count;
        return total;
    }

    // The empty prefix matches every name, so this is the sum over the whole map.
    int GLCallCounter::Total() const { return CountPrefix(""); }

    // Returns the shared global, so the reference reflects later calls and any Reset.
    const std::map<std::string, int>& GLCallCounter::Counts() const { return g_Counts; }

    const std::vector<GLCallCounter::DrawRecord>& GLCallCounter::Draws() const { return g_Draws; }

    // Empties both the counts and the draw records; the wrappers stay installed.
    void GLCallCounter::Reset()
    {
        g_Counts.clear();
        g_Draws.clear();
    }
}
