// The OpenGL renderer against hand-written GL doing the same work:
//  - a frame of 256 textured, alpha-blended sprites (four textures, the
//    texture changing every eight sprites), each sprite its own small vertex
//    buffer drawn as a quad: draws and state-changing GL calls per frame, and
//    the time per frame;
//  - a 2048 x 2048 RGBA texture: uploaded from an image (the hand-written
//    side converts the same image to bytes, as the renderer does), and read from a
//    texture file in memory.
// Run under a display: xvfb-run -a build/<dir>/bench/bench_renderer
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include "GLTestContext.h"
#include "ZRenderer/IImage2D.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/OpenGLES2/TextureFileFormat.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Colour.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <malloc.h>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ZRenderer;

namespace
{
    // A 256 × 256 window. Sprite() lays sprites out on a 16 × 16 grid with a 16-pixel pitch, so
    // all 256 sprites fit inside it.
    constexpr unsigned WindowSize = 256;
    // The texture for sprite i is i / 8 % 4. Sprites 0–7 use texture 0, 8–15 use texture 1, and
    // 32–39 use texture 0 again, so each frame has 32 texture changes.
    constexpr int Sprites = 256;
    constexpr int SpritesPerTexture = 8;
    constexpr int Textures = 4;
    // At four bytes per pixel, 2048 × 2048 is 16,777,216 bytes per upload.
    constexpr uint32_t BigTexture = 2048;
    using Rgba = ZUtil::Colour<unsigned char>;

    // Sprite i goes to grid cell (i % 16, i / 16), inset 2 pixels and 12 pixels wide. For example,
    // i = 17 covers x and y from 18 to 30. The corner order (0,0), (1,0), (0,1), (1,1) is what the
    // hand-written index list {0,1,2,3,2,1} splits into two triangles. An alpha of 200 makes
    // blending do real work.
    std::vector<VertexPosUvsCol> Sprite(int i)
    {
        const float x = float((i % 16) * 16 + 2);
        const float y = float((i / 16) * 16 + 2);
        const Rgba c(255, 255, 255, 200);
        return {{b2Vec2(x, y), b2Vec2(0, 0), c},
                {b2Vec2(x + 12, y), b2Vec2(1, 0), c},
                {b2Vec2(x, y + 12), b2Vec2(0, 1), c},
                {b2Vec2(x + 12, y + 12), b2Vec2(1, 1), c}};
    }

    // Deterministic RGBA bytes, size × size × 4 of them, computed from the byte index and the
    // seed. Different seeds give different textures, and both sides call this with the same seeds
    // to get identical pixels.
    std::vector<uint8_t> Pixels(uint32_t size, int seed)
    {
        std::vector<uint8_t> bytes(size_t(size) * size * 4);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t((i * 7 + size_t(seed) * 31) & 0xFF);
        return bytes;
    }

    // Everything both sides share: the context and the engine objects.
    class World : public IRenderHost
    {
    public:
        // m_GL is declared before m_Factory and m_Renderer, so the GL context exists before the
        // factory creates any GL objects.
        World() : m_GL(WindowSize, WindowSize), m_Factory(this)
        {
            m_Renderer = m_Factory.CreateRenderer();
            m_Renderer->CreateDefaultResources();
            m_Renderer->SetRenderTarget(nullptr);
            // The projection maps 0–256 on both axes to the window, so sprite coordinates are in
            // pixels.
            m_Renderer->SetOrthographic(0, float(WindowSize), 0, float(WindowSize), -1, 1);
            for (int t = 0; t < Textures; ++t)
            {
                Image2D<Rgba> image(32, 32);
                const auto bytes = Pixels(32, t);
                for (uint32_t p = 0; p < 32 * 32; ++p)
                    image.SetPixel(p % 32, p / 32, Rgba(bytes[p * 4], bytes[p * 4 + 1], bytes[p * 4 + 2], 255));
                textures.push_back(m_Factory.CreateTextureFromImage(&image, TextureFormat::RGBA, TextureWrap::Clamp,
                                                                    TextureWrap::Clamp, TextureFilter::Linear,
                                                                    TextureFilter::Linear));
                // CreateMaterial returns ownership through its base type. The pointer is released
                // and re-owned as IStandardMaterial, so the materials vector owns it through the
                // interface used for drawing.
                auto material = m_Factory.CreateMaterial(true);
                auto* standard = dynamic_cast<IStandardMaterial*>(material.get());
                standard->SetTexture(textures.back().get());
                standard->SetBlendMode(1);
                material.release();
                materials.emplace_back(standard);
            }
            for (int i = 0; i < Sprites; ++i)
            {
                const auto v = Sprite(i);
                buffers.push_back(m_Factory.CreateVertexBuffer(
                    0, VertexPosUvsCol::Format, BufferReadView(v.data(), 4, sizeof v[0], sizeof v[0]), 1));
            }
        }

        // Members are destroyed in reverse declaration order: m_Renderer, m_Factory, m_GL, and
        // only then the public vectors. Clearing the vectors and the renderer here releases their
        // GL objects while the context in m_GL still exists.
        ~World() override
        {
            materials.clear();
            buffers.clear();
            textures.clear();
            m_Renderer.reset();
        }

        IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        // The resource directory is the source tree, where the renderer finds its media such as
        // shaders.
        std::filesystem::path GetResourceDirectory() const override { return FENMOOR_SOURCE_DIR; }
        b2Vec2 GetScreenSize() const override { return b2Vec2(float(WindowSize), float(WindowSize)); }
        float GetUIScale() const override { return 1.0f; }

        IRenderer& Renderer() { return *m_Renderer; }
        IRendererFactory& Factory() { return m_Factory; }

        // Each sprite is drawn with its own buffer and with the material of its texture group.
        // glFinish makes the time cover the GPU finishing the frame, not just queuing it; the
        // hand-written frame ends the same way.
        void RendererFrame()
        {
            m_Renderer->Clear(ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 0, 1), 1.0f);
            for (int i = 0; i < Sprites; ++i)
                m_Renderer->Draw(PrimitiveType::Quads, BufferRange(buffers[size_t(i)].get()), BufferRange(),
                                 materials[size_t(i / SpritesPerTexture % Textures)].get());
            glFinish();
        }

        std::vector<std::unique_ptr<ITexture2D>> textures;
        std::vector<std::unique_ptr<IStandardMaterial>> materials;
        std::vector<std::unique_ptr<IBuffer>> buffers;

    private:
        FenmoorTest::GLTestContext m_GL;
        OpenGLES2::RendererFactory m_Factory;
        std::unique_ptr<IRenderer> m_Renderer;
    };

    // The same frame written directly against GL: one program and its
    // uniforms set once, a texture bind where the texture changes, client
    // arrays and one indexed draw per sprite.
    class HandWritten
    {
    public:
        // The same shader file the renderer uses, compiled once per stage. A preamble selects the
        // stage with a macro and resets line numbering for the appended source. Attribute
        // locations are bound before glLinkProgram because bindings take effect only at link time.
        explicit HandWritten(World& world)
        {
            std::ifstream in(std::string(FENMOOR_SOURCE_DIR) + "/Media/Shaders/StandardMaterialScript.shader");
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str() + "\n";
            m_Program = glCreateProgram();
            for (GLenum stage : {GLenum(GL_VERTEX_SHADER), GLenum(GL_FRAGMENT_SHADER)})
            {
                const std::string preamble = std::string("#version 120\n") +
                                             (stage == GL_VERTEX_SHADER ? "#define Z_SHADER_VERTEX\n"
                                                                        : "#define Z_SHADER_FRAGMENT\n") +
                                             "#line 0 1\n";
                const char* sources[2] = {preamble.c_str(), source.c_str()};
                const GLuint shader = glCreateShader(stage);
                glShaderSource(shader, 2, sources, nullptr);
                glCompileShader(shader);
                glAttachShader(m_Program, shader);
            }
            glBindAttribLocation(m_Program, 0, "a_Position");
            glBindAttribLocation(m_Program, 1, "a_Colour");
            glBindAttribLocation(m_Program, 2, "a_TexCoords");
            glLinkProgram(m_Program);
            for (int i = 0; i < Sprites; ++i)
                m_Vertices.push_back(Sprite(i));
            // Textures of its own with the same pixels.
            glActiveTexture(GL_TEXTURE0);
            m_Textures.resize(Textures);
            for (int t = 0; t < Textures; ++t)
            {
                const auto bytes = Pixels(32, t);
                glGenTextures(1, &m_Textures[size_t(t)]);
                glBindTexture(GL_TEXTURE_2D, m_Textures[size_t(t)]);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
            }
            // The constructor changed the active texture, texture bindings and other GL state
            // without going through the renderer, so the renderer's state is reset afterwards.
            world.Renderer().ResetState();
        }

        ~HandWritten()
        {
            glDeleteTextures(GLsizei(m_Textures.size()), m_Textures.data());
            glDeleteProgram(m_Program);
        }

        // CountFrame counts every call here as state-changing except the draws, the
        // glVertexAttribPointer calls and glClear. The per-frame glGetUniformLocation queries,
        // glUseProgram and the uniform and enable calls all count toward the hand-written side's
        // total.
        void Frame()
        {
            static const uint16_t indices[6] = {0, 1, 2, 3, 2, 1};
            static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            const float s = 2.0f / float(WindowSize);
            // A column-major orthographic matrix with s = 2 / 256. It maps pixel x to x·s − 1, so
            // 0 becomes −1 and 256 becomes 1; the same holds for y, and z is flipped.
            const float projection[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glUseProgram(m_Program);
            glUniformMatrix4fv(glGetUniformLocation(m_Program, "u_ModelViewProjection"), 1, GL_FALSE, projection);
            glUniformMatrix4fv(glGetUniformLocation(m_Program, "u_ModelView"), 1, GL_FALSE, identity);
            glUniform4f(glGetUniformLocation(m_Program, "u_ClipPlane"), 0, 0, 0, 1);
            glUniform4f(glGetUniformLocation(m_Program, "u_Colour"), 1, 1, 1, 1);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glEnableVertexAttribArray(2);
            // The variable starts at 0, which is not a name glGenTextures returns, so the first
            // sprite always binds a texture. After that a bind happens only at the 32 group
            // changes.
            GLuint bound = 0;
            for (int i = 0; i < Sprites; ++i)
            {
                const GLuint texture = m_Textures[size_t(i / SpritesPerTexture % Textures)];
                if (texture != bound)
                {
                    glBindTexture(GL_TEXTURE_2D, texture);
                    bound = texture;
                }
                const VertexPosUvsCol* v = m_Vertices[size_t(i)].data();
                // Client-side arrays point straight into the CPU-side copy of sprite i's vertices,
                // with a stride of one vertex. The colour bytes are normalised to 0–1.
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof *v, &v->position);
                glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof *v, &v->colour);
                glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof *v, &v->uv);
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
            }
            glFinish();
        }

    private:
        GLuint m_Program = 0;
        std::vector<std::vector<VertexPosUvsCol>> m_Vertices;
        std::vector<GLuint> m_Textures;
    };

    // One shared World for every benchmark, created on first use, so all runs share a single GL
    // context and one set of textures, materials and buffers. main destroys it before shutting the
    // benchmark library down.
    std::unique_ptr<World> g_World;

    World& TheWorld()
    {
        if (!g_World)
            g_World = std::make_unique<World>();
        return *g_World;
    }

    // GL calls of one frame: draws, and calls that change state.
    struct FrameCalls
    {
        int draws = 0;
        int stateChanges = 0;
    };
    // Keyed by side and printed in key order. A repeated run overwrites its side's entry with a
    // fresh count.
    std::map<std::string, FrameCalls> g_Calls;

    template <class Frame>
    FrameCalls CountFrame(Frame&& frame)
    {
        // The counter is created just before the frame and read just after it, so it reports the
        // calls made by that one frame.
        FenmoorTest::GLCallCounter gl;
        frame();
        FrameCalls calls;
        calls.draws = gl.Count("glDrawArrays") + gl.Count("glDrawElements");
        calls.stateChanges = gl.Total() - calls.draws - gl.Count("glVertexAttribPointer") - gl.Count("glClear");
        return calls;
    }

    void SpriteFrame_Renderer(benchmark::State& state)
    {
        World& world = TheWorld();
        // One frame is drawn before counting and timing, so work done only on first use falls
        // outside both. The hand-written side does the same.
        world.RendererFrame();
        g_Calls["renderer"] = CountFrame([&] { world.RendererFrame(); });
        for (auto _ : state)
            world.RendererFrame();
        state.counters["draws"] = g_Calls["renderer"].draws;
        state.counters["state_calls"] = g_Calls["renderer"].stateChanges;
    }

    void SpriteFrame_HandWritten(benchmark::State& state)
    {
        World& world = TheWorld();
        HandWritten gl(world);
        gl.Frame();
        g_Calls["hand-written"] = CountFrame([&] { gl.Frame(); });
        for (auto _ : state)
            gl.Frame();
        state.counters["draws"] = g_Calls["hand-written"].draws;
        state.counters["state_calls"] = g_Calls["hand-written"].stateChanges;
    }

    void TextureUpload_Renderer(benchmark::State& state)
    {
        World& world = TheWorld();
        // Seed 9 here and in the hand-written upload, so both sides upload identical pixels. The
        // image is built once, outside the timed loop, and only SetImage and glFinish are timed.
        const auto bytes = Pixels(BigTexture, 9);
        Image2D<Rgba> image(BigTexture, BigTexture);
        for (uint32_t p = 0; p < BigTexture * BigTexture; ++p)
            image.SetPixel(p % BigTexture, p / BigTexture,
                           Rgba(bytes[p * 4], bytes[p * 4 + 1], bytes[p * 4 + 2], bytes[p * 4 + 3]));
        auto texture = world.Factory().CreateTexture(BigTexture, BigTexture, TextureFormat::RGBA, TextureWrap::Clamp,
                                                     TextureWrap::Clamp, TextureFilter::Linear, TextureFilter::Linear);
        for (auto _ : state)
        {
            texture->SetImage(&image, TextureFormat::RGBA);
            glFinish();
        }
    }

    // The same work by hand: the same image's pixels written as RGBA bytes
    // into a buffer kept from upload to upload, then uploaded.
    void TextureUpload_HandWritten(benchmark::State& state)
    {
        World& world = TheWorld();
        const auto pixels = Pixels(BigTexture, 9);
        Image2D<Rgba> image(BigTexture, BigTexture);
        for (uint32_t p = 0; p < BigTexture * BigTexture; ++p)
            image.SetPixel(p % BigTexture, p / BigTexture,
                           Rgba(pixels[p * 4], pixels[p * 4 + 1], pixels[p * 4 + 2], pixels[p * 4 + 3]));
        // The byte buffer is allocated once and reused by every upload. The timed loop then
        // contains only the per-pixel conversion and the upload.
        std::vector<unsigned char> bytes(size_t(BigTexture) * BigTexture * 4);
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (auto _ : state)
        {
            unsigned char* out = bytes.data();
            for (uint32_t y = 0; y < BigTexture; ++y)
                for (uint32_t x = 0; x < BigTexture; ++x, out += 4)
                {
                    // Calling through the qualified name binds Image2D's own GetPixel statically.
                    // Even if GetPixel is virtual, no dynamic dispatch happens per pixel.
                    const Rgba c = image.Image2D<Rgba>::GetPixel(x, y);
                    out[0] = c.r;
                    out[1] = c.g;
                    out[2] = c.b;
                    out[3] = c.a;
                }
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, BigTexture, BigTexture, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
            glFinish();
        }
        glDeleteTextures(1, &name);
        // The texture bind above went around the renderer, so its state is reset before another
        // benchmark uses it.
        world.Renderer().ResetState();
    }

    // Builds a texture file in memory: the format signature, then ten header fields as
    // native-order uint32s, then the byte size of the single level, then the level's pixels.
    std::vector<char> TextureFile()
    {
        OpenGLES2::TextureFileFormat::Header header;
        header.levelCount = 1;
        header.width = BigTexture;
        header.height = BigTexture;
        header.magFilter = GL_LINEAR;
        header.minFilter = GL_LINEAR;
        header.glFormat = GL_RGBA;
        header.pixelType = GL_UNSIGNED_BYTE;
        const auto pixels = Pixels(BigTexture, 5);
        std::vector<char> file(OpenGLES2::TextureFileFormat::Signature.begin(),
                               OpenGLES2::TextureFileFormat::Signature.end());
        const uint32_t fields[10] = {header.compressed, header.reserved,  header.levelCount, header.headerFlag,
                                     header.width,      header.height,    header.magFilter,  header.minFilter,
                                     header.glFormat,   header.pixelType};
        const uint32_t size = uint32_t(pixels.size());
        file.insert(file.end(), reinterpret_cast<const char*>(fields), reinterpret_cast<const char*>(fields + 10));
        file.insert(file.end(), reinterpret_cast<const char*>(&size), reinterpret_cast<const char*>(&size + 1));
        file.insert(file.end(), pixels.begin(), pixels.end());
        return file;
    }

    void TextureFileLoad_Renderer(benchmark::State& state)
    {
        World& world = TheWorld();
        const auto file = TextureFile();
        // A fresh reader and texture on every iteration. The texture is destroyed at the end of
        // the iteration, just as the hand-written side deletes its texture each time round.
        for (auto _ : state)
        {
            auto reader = ZUtil::BinaryReader::FromVector(file);
            auto texture = world.Factory().LoadTexture(*reader);
            glFinish();
            benchmark::DoNotOptimize(texture.get());
        }
    }

    void TextureFileLoad_HandWritten(benchmark::State& state)
    {
        World& world = TheWorld();
        const auto file = TextureFile();
        for (auto _ : state)
        {
            // Reads the same bytes from the same memory, then uploads them.
            std::vector<char> level(file.begin() + 60, file.end());
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, BigTexture, BigTexture, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            glFinish();
            glDeleteTextures(1, &name);
        }
        world.Renderer().ResetState();
    }

    BENCHMARK(SpriteFrame_Renderer)->Unit(benchmark::kMillisecond);
    BENCHMARK(SpriteFrame_HandWritten)->Unit(benchmark::kMillisecond);
    BENCHMARK(TextureUpload_Renderer)->Unit(benchmark::kMillisecond);
    BENCHMARK(TextureUpload_HandWritten)->Unit(benchmark::kMillisecond);
    BENCHMARK(TextureFileLoad_Renderer)->Unit(benchmark::kMillisecond);
    BENCHMARK(TextureFileLoad_HandWritten)->Unit(benchmark::kMillisecond);

    // Prints the GL calls per frame and each time against the hand-written program's.
    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nGL calls per frame of %d sprites (%d textures):\n", Sprites, Textures);
        // std::map iterates in key order, so "hand-written" prints before "renderer".
        for (const auto& [name, calls] : g_Calls)
            std::printf("  %-13s %4d draws, %4d state-changing calls\n", name.c_str(), calls.draws,
                        calls.stateChanges);
        std::printf("\nTime against the hand-written GL program (1.00 = as fast):\n");
        for (const char* what : {"SpriteFrame", "TextureUpload", "TextureFileLoad"})
        {
            // The ratio uses Seconds, not CPU seconds. A value of 2.00 means the renderer took
            // twice as long as the hand-written GL.
            const auto ours = measured.Seconds(std::string(what) + "_Renderer");
            const auto theirs = measured.Seconds(std::string(what) + "_HandWritten");
            if (!ours || !theirs)
                continue;
            std::printf("  %-16s %6.2f\n", what, *ours / *theirs);
        }
    }
}

int main(int argc, char** argv)
{
    // glibc returns the heap top to the system whenever enough of it is free
    // and faults it in again on the next large allocation; with the driver
    // allocating and freeing its per-frame scene memory that swamps whatever
    // is measured, depending only on which side last left the heap top free.
    // Keep the heap for the whole run so both sides are measured alike.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Each heap extension takes 64 MiB beyond what was asked for, so repeated large requests do
    // not keep moving the heap top.
    mallopt(M_TOP_PAD, 64 << 20);
    // Raising the mmap threshold makes the 16 MiB texture buffers come from the heap. Otherwise
    // each would be a separate mapping that is unmapped on every free.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    // Checked after Initialize, so flags such as --help are still handled. With no display, the
    // program exits with status 1 before any GL context is created.
    if (!FenmoorTest::GLTestContext::DisplayAvailable())
    {
        std::fprintf(stderr, "bench_renderer needs a display: run it under xvfb-run\n");
        return 1;
    }
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    // The shared world, and with it its GL context, is destroyed explicitly here rather than
    // during static destruction at exit.
    g_World.reset();
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
