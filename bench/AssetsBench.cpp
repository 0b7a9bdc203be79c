// The asset readers against the plainest way of doing the same work:
//  - an animation set of 200 animations of 30 frames, read from its gzip
//    file, against gzread of the same file into memory (throughput ratio;
//    the goal is at least 0.7);
//  - a group of 16 RGBA 256 x 256 textures, loaded from its gzip file,
//    against gzread of the same file and hand-written uploads of its pixels
//    (time ratio; the goal is at most 1.2);
//  - a sound set over 1000 sample variants: building it, and picks, whose
//    heap allocations are counted (the goal is none once warm).
// Run under a display: xvfb-run -a build/<dir>/bench/bench_assets
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/TextureGroupWriter.h"
#include "Framework/Assets/AnimationCache.h"
#include "Framework/Assets/SampleCache.h"
#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Assets/SoundSet.h"
#include "Framework/Assets/TextureGroup.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Runtime/Runtime.h"
#include "GLTestContext.h"
#include "TestFolders.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"
#include "ZUtil/Random.h"

#include <epoxy/gl.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <vector>

// Every heap allocation of the process is counted.
namespace
{
    // The number of calls to the replaced scalar operator new over the whole process; SoundSetPick
    // reads it before and after its timed loop.
    std::atomic<long long> g_Allocations{0};
}

// Zero-byte requests still get a distinct one-byte block, and a failed malloc throws bad_alloc as
// operator new must.
void* operator new(std::size_t size)
{
    ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Both deletes free memory that came from malloc above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Fenmoor::DataBuilder;

namespace
{
    constexpr int Animations = 200;
    constexpr int FramesPerAnimation = 30;
    constexpr int GroupTextures = 16;
    constexpr uint32_t TextureSize = 256;
    constexpr int Samples = 1000;

    // A bare runtime for the asset readers. DeleteMemObjects runs when it is destroyed, and the
    // platform flags are a fixed value, so every run reads the same way.
    class BenchRuntime : public App::Runtime
    {
    public:
        BenchRuntime() : Runtime(nullptr, nullptr) {}
        ~BenchRuntime() override { DeleteMemObjects(); }
        App::PlatformFlags GetPlatformFlags() const override { return App::PlatformFlags::FromValue(1); }
    };

    std::filesystem::path Folder()
    {
        // Static: the temporary folder is made once and shared by both generated files, and main
        // removes it at the end.
        static const std::filesystem::path folder = FenmoorTest::MakeTempDir("bench-assets");
        return folder;
    }

    // Inflates the whole file in 64 KiB blocks. gzread returns 0 at the end and a negative value
    // on error, and either ends the loop, so the result is the uncompressed bytes read so far.
    std::vector<char> ReadWithGzread(const std::filesystem::path& path)
    {
        std::vector<char> bytes;
        gzFile file = gzopen(path.c_str(), "rb");
        char block[65536];
        int got;
        while ((got = gzread(file, block, sizeof block)) > 0)
            bytes.insert(bytes.end(), block, block + got);
        gzclose(file);
        return bytes;
    }

    const std::filesystem::path& AnimationSetFile()
    {
        // Built on first call only; both animation benchmarks read this same file, so its writing
        // is never timed.
        static const std::filesystem::path path = [] {
            AnimationSetRecord set;
            set.group = InlineGroup({});
            for (int a = 0; a < Animations; ++a)
            {
                AnimationRecord animation;
                animation.id = uint64_t(a + 1);
                animation.name = "animation " + std::to_string(a);
                animation.properties = {{"loop", "1"}, {"speed", std::to_string(a)}};
                for (int f = 0; f < FramesPerAnimation; ++f)
                {
                    FrameRecord frame;
                    // Frame ticks cycle 1, 2, 3 through each animation.
                    frame.ticks = 1 + f % 3;
                    frame.texture = -1;
                    // Cells of a 2048 x 2048 atlas and trimmed rectangles,
                    // different for every frame as in real sets (identical
                    // frames would make the file unrealistically compressible).
                    const uint32_t cell = uint32_t(a * FramesPerAnimation + f) * 2654435761u;
                    // u and v come from two separate 11-bit slices of cell, each in [0, 1). The
                    // width is (16 to 112) / 2048 and the height is (16 to 104) / 2048. For
                    // example, cell % 2048 = 1024 gives u = 0.5.
                    const float u = float(cell % 2048) / 2048.0f, v = float((cell >> 11) % 2048) / 2048.0f;
                    const float w = float(16 + cell % 97) / 2048.0f, h = float(16 + (cell >> 7) % 89) / 2048.0f;
                    frame.texCoords = {u, v, u + w, v, u, v + h, u + w, v + h};
                    // Each edge of the rectangle is inset from the unit square by at most 12/64.
                    frame.rectangle = {float(cell % 13) / 64.0f, float(cell % 11) / 64.0f,
                                       1.0f - float(cell % 7) / 64.0f, 1.0f - float(cell % 5) / 64.0f};
                    animation.frames.push_back(frame);
                }
                set.animations.push_back(animation);
            }
            const std::filesystem::path file = Folder() / "Set";
            WriteAnimationSetFile(file, set);
            return file;
        }();
        return path;
    }

    void AnimationSetRead_Reader(benchmark::State& state)
    {
        BenchRuntime runtime;
        // The cache's loader returns null, so no texture is ever loaded; the frames all name
        // texture -1.
        auto* groups = new App::TextureGroupCache(&runtime, [](ZUtil::BinaryReader&) { return nullptr; });
        const std::wstring path = AnimationSetFile().wstring();
        // Measured once outside the loop, so the throughput is counted in uncompressed bytes, the
        // same unit as the gzread side.
        const auto uncompressed = ReadWithGzread(AnimationSetFile()).size();
        for (auto _ : state)
        {
            const auto reader = ZUtil::BinaryReader::OpenGzipFile(path);
            // Opening and parsing are both inside the timed loop, as gzread's open and inflate are
            // on the other side.
            App::SharedAnimationSetData data(*groups, runtime.GetPlatformFlags(), *reader, "bench");
            benchmark::DoNotOptimize(data.GetAnimationCount());
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(uncompressed));
    }

    void AnimationSetRead_Gzread(benchmark::State& state)
    {
        std::size_t size = 0;
        for (auto _ : state)
        {
            const auto bytes = ReadWithGzread(AnimationSetFile());
            size = bytes.size();
            benchmark::DoNotOptimize(bytes.data());
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    }

    // The GL context and the engine's factory, made on first use.
    class World : public ZRenderer::IRenderHost
    {
    public:
        // Members are built in declaration order, so the GL context exists before the factory and
        // the renderer use it.
        World() : m_GL(64, 64), m_Factory(this)
        {
            m_Renderer = m_Factory.CreateRenderer();
            m_Renderer->CreateDefaultResources();
        }
        // The renderer is released in the body, before the factory and the GL context members are
        // destroyed.
        ~World() override { m_Renderer.reset(); }
        ZRenderer::IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FENMOOR_SOURCE_DIR; }
        b2Vec2 GetScreenSize() const override { return b2Vec2(64, 64); }
        float GetUIScale() const override { return 1.0f; }
        ZRenderer::IRendererFactory& Factory() { return m_Factory; }
        ZRenderer::IRenderer& Renderer() { return *m_Renderer; }

    private:
        FenmoorTest::GLTestContext m_GL;
        ZRenderer::OpenGLES2::RendererFactory m_Factory;
        std::unique_ptr<ZRenderer::IRenderer> m_Renderer;
    };
    std::unique_ptr<World> g_World;
    // Made on first use rather than at static initialisation, so main's display check runs before
    // any GL context is attempted.
    World& TheWorld()
    {
        if (!g_World)
            g_World = std::make_unique<World>();
        return *g_World;
    }

    const std::filesystem::path& GroupFile()
    {
        static const std::filesystem::path path = [] {
            std::vector<TextureRecord> textures;
            for (int t = 0; t < GroupTextures; ++t)
            {
                TextureRecord texture = SolidTexture(TextureSize, TextureSize, 0, 0, 0, 255);
                auto& pixels = texture.levels[0];
                for (std::size_t i = 0; i < pixels.size(); ++i)
                    pixels[i] = static_cast<char>((i * 7 + std::size_t(t) * 31) & 0xFF);
                texture.header.minFilter = GL_LINEAR;
                texture.header.magFilter = GL_LINEAR;
                textures.push_back(std::move(texture));
            }
            const std::filesystem::path file = Folder() / "Group";
            WriteTextureGroupFile(file, textures);
            return file;
        }();
        return path;
    }

    void TextureGroupLoad_Engine(benchmark::State& state)
    {
        World& world = TheWorld();
        // Textures go through the engine's factory, as in the game.
        const App::TextureLoader load = App::LoadThroughFactory(world.Factory());
        const std::wstring path = GroupFile().wstring();
        for (auto _ : state)
        {
            App::TextureGroup group(load, path);
            // glFinish waits for the uploads, so the GPU work falls inside the timed iteration on
            // both sides.
            glFinish();
            benchmark::DoNotOptimize(group.GetTexture(0));
        }
    }

    void TextureGroupLoad_HandWritten(benchmark::State& state)
    {
        World& world = TheWorld();
        for (auto _ : state)
        {
            // The same file decompressed, then each texture's pixels uploaded.
            const auto bytes = ReadWithGzread(GroupFile());
            // The offsets follow the layout GroupFile writes: after the file's prefix, each
            // texture's fixed-size prefix is followed by its single 256 x 256 x 4-byte level.
            std::size_t at = 16 + 4;
            GLuint names[GroupTextures];
            glGenTextures(GroupTextures, names);
            for (int t = 0; t < GroupTextures; ++t)
            {
                at += 16 + 40 + 4; // signature, header, level size
                glBindTexture(GL_TEXTURE_2D, names[t]);
                // The filters match the ones written into the group's headers, so both sides
                // create equivalent textures.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TextureSize, TextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             bytes.data() + at);
                at += std::size_t(TextureSize) * TextureSize * 4;
            }
            glFinish();
            glDeleteTextures(GroupTextures, names);
        }
        // The raw GL calls changed the texture binding behind the renderer, so its cached state is
        // reset before any later benchmark uses it.
        world.Renderer().ResetState();
    }

    // The project's samples s_1 to s_1000 in a sample cache.
    struct SoundWorld
    {
        SoundWorld()
        {
            // Each sample is read from bytes written in the entity's form (an id, empty properties
            // and a file name), then named s_1 to s_1000.
            samples = new App::SampleCache(&runtime);
            for (int i = 1; i <= Samples; ++i)
            {
                std::vector<char> bytes;
                {
                    // The inner scope flushes and destroys the writer before the reader opens the
                    // bytes.
                    const auto out = ZUtil::BinaryWriter::ToVector(bytes);
                    out->WriteUInt64(uint64_t(i));
                    WriteProperties(*out, {});
                    out->WriteString("s.wav");
                    out->Flush();
                }
                const auto reader = ZUtil::BinaryReader::FromVector(bytes);
                auto* sample = new App::SampleEntity(&runtime, *reader);
                sample->SetSampleName("s_" + std::to_string(i));
                samples->AddSample(sample);
            }
        }
        BenchRuntime runtime;
        App::SampleCache* samples;
        // A fixed seed, so the picks are the same sequence on every run.
        ZUtil::Random random{7};
    };

    SoundWorld& Sounds()
    {
        // Static, so the cache of 1000 samples is built once and shared by both sound benchmarks.
        static SoundWorld world;
        return world;
    }

    void SoundSetBuild(benchmark::State& state)
    {
        SoundWorld& world = Sounds();
        for (auto _ : state)
        {
            // A whole set is built and dropped in each iteration.
            App::SoundSet set(world.samples, &world.random, "s");
            benchmark::DoNotOptimize(set.GetSamples().size());
        }
    }

    void SoundSetPick(benchmark::State& state)
    {
        SoundWorld& world = Sounds();
        App::SoundSet set(world.samples, &world.random, "s");
        for (int i = 0; i < 100; ++i)
            set.PickSampleName(); // warm: the shared scratch lists grow once
        // Only the timed loop's allocations are counted. max(1, iterations) keeps the division
        // defined when no iteration runs.
        const long long before = g_Allocations.load();
        for (auto _ : state)
            benchmark::DoNotOptimize(set.PickSampleName().size());
        state.counters["allocations_per_pick"] =
            double(g_Allocations.load() - before) / double(std::max<int64_t>(1, state.iterations()));
    }

    BENCHMARK(AnimationSetRead_Reader)->Unit(benchmark::kMillisecond);
    BENCHMARK(AnimationSetRead_Gzread)->Unit(benchmark::kMillisecond);
    BENCHMARK(TextureGroupLoad_Engine)->Unit(benchmark::kMillisecond);
    BENCHMARK(TextureGroupLoad_HandWritten)->Unit(benchmark::kMillisecond);
    BENCHMARK(SoundSetBuild)->Unit(benchmark::kMicrosecond);
    BENCHMARK(SoundSetPick)->Unit(benchmark::kNanosecond);

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\n");
        const auto ours = measured.Seconds("AnimationSetRead_Reader");
        const auto gz = measured.Seconds("AnimationSetRead_Gzread");
        // Both sides handle the same bytes, so the throughput ratio is gzread's time over the
        // reader's. For example, 10 ms against 12 ms gives 0.83, which meets the goal.
        if (ours && gz)
            std::printf("Animation set (%d x %d frames), throughput against gzread: %.2f (goal >= 0.70)\n",
                        Animations, FramesPerAnimation, *gz / *ours);
        const auto group = measured.Seconds("TextureGroupLoad_Engine");
        const auto hand = measured.Seconds("TextureGroupLoad_HandWritten");
        // A time ratio: the engine's load over the hand-written one, where lower is better.
        if (group && hand)
            std::printf("Texture group (%d x %ux%u RGBA), time against hand-written uploads: %.2f (goal <= 1.20)\n",
                        GroupTextures, TextureSize, TextureSize, *group / *hand);
        if (const auto picks = measured.Counter("SoundSetPick", "allocations_per_pick"))
            std::printf("Sound set of %d samples: heap allocations per warm pick: %.3f (goal 0)\n", Samples, *picks);
    }
}

int main(int argc, char** argv)
{
    // As in the renderer benchmark: keep the heap, so that neither side pays
    // for faulting in memory the other one returned.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // With the mmap threshold at 256 MiB, even the multi-megabyte decompressed buffers come from
    // the main heap instead of separate mappings.
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    // Exits with 1 before any benchmark runs, since the texture benchmarks need a GL context.
    if (!FenmoorTest::GLTestContext::DisplayAvailable())
    {
        std::fprintf(stderr, "bench_assets needs a display: run it under xvfb-run\n");
        return 1;
    }
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    // The renderer and GL context go before benchmark::Shutdown and before the files are removed.
    g_World.reset();
    benchmark::Shutdown();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing at exit.
    std::filesystem::remove_all(Folder(), ignored);
    return reporter.ExitStatus();
}
