// Particle effects (run under xvfb-run):
// - ParseRandomVariable: property texts of plain numbers read as random
//   variables, against StrtofBaseline, std::strtof of the same texts (goal:
//   at least half its speed, a time ratio of at most 2).
// - Effects: frames of 10 effects of about 2000 live particles each, emitting
//   and exploding, through the level's update (the effects' update at 3000
//   and rewrite at 4000) and the layer's render-node tree and renderer,
//   against HandWrittenParticles, a loop of the same closed-form path, fade
//   and turn into one buffer drawn by one glDrawElements (goal: at most
//   1.3), with the heap allocations of a steady frame (goal: none).
//   HandWrittenEngineDraw writes the same hand-written quads but draws them
//   through the renderer with the engine's standard material: the part of
//   the gap that is the effects' own rather than the shader's.
#include "AllocationCounter.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include "DataBuilder/AnimationSetWriter.h"
#include "FrameworkTestSupport.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Particles/ParticleEffectComponent.h"
#include "Framework/RandomVariable.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "GLTestContext.h"
#include "LevelSketch.h"
#include "ZEngine/Application.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexTypes.h"
#include "ZRenderer/RenderNodeTree.h"
#include "ZUtil/TimeStep.h"

#include <epoxy/gl.h>

#include "HandWrittenGL.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace DB = Fenmoor::DataBuilder;

namespace
{
    // EffectCount and ParticlesPerEffect shape both scenes. HandParticles::Count is their product,
    // 20000. Effect i sits at x = -80 + 16*i, so the effects span -80 to 64, inside the -120 to
    // 120 view.
    constexpr int EffectCount = 10;
    constexpr int ParticlesPerEffect = 2000;
    // FrameTime is both the level update's time step and the hand particles' age step, so both
    // advance the same simulated time per frame.
    constexpr float FrameTime = 1.0f / 60.0f;
    // 120 frames at 1/60 are two simulated seconds, about twice the mean lifetime of 1 given to
    // both kinds of particle. Timing therefore starts after the population has turned over.
    constexpr int WarmUpFrames = 120;

    // The fixed seed 3 makes every call return the same 1000 texts, so ParseRandomVariable and
    // StrtofBaseline read identical input. The format cycles with i % 3: a value of 123.456789
    // would be written as "123.457", "123.457" or "1.2346e+02".
    std::vector<std::string> NumberTexts()
    {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
        std::vector<std::string> texts;
        for (int i = 0; i < 1000; ++i)
        {
            // The longest text, such as "-1.0000e+03", fits well within 32 characters.
            char text[32];
            std::snprintf(text, sizeof text, i % 3 == 0 ? "%.6g" : (i % 3 == 1 ? "%.3f" : "%.4e"), value(random));
            texts.emplace_back(text);
        }
        return texts;
    }

    void ParseRandomVariable(benchmark::State& state)
    {
        const std::vector<std::string> texts = NumberTexts();
        // One RandomVariable is reused for every text and iteration. DoNotOptimize keeps each
        // Parse from being dropped, since its result is otherwise unused.
        App::RandomVariable v;
        for (auto _ : state)
            for (const std::string& text : texts)
            {
                v.Parse(text);
                benchmark::DoNotOptimize(v);
            }
    }

    void StrtofBaseline(benchmark::State& state)
    {
        const std::vector<std::string> texts = NumberTexts();
        for (auto _ : state)
            for (const std::string& text : texts)
                benchmark::DoNotOptimize(std::strtof(text.c_str(), nullptr));
    }

    // The particles of the hand-written baselines: the same birth values as
    // the effects' kind (a closed-form path under gravity, linear size,
    // constant turn, fade in and out), respawned when they die, written as
    // quads of the engine's vertex layout.
    struct HandParticles
    {
        // There are 20000 particles with four vertices each, so the vertex buffer holds 80000
        // vertices.
        static constexpr int Count = EffectCount * ParticlesPerEffect;

        struct Particle
        {
            float ox, oy, vx, vy, size, lifetime, age, angle;
        };

        // Each particle gets a fresh birth and then a random age within its lifetime. This
        // staggers deaths so respawns spread over frames instead of all falling in one. The
        // generators are declared before the vectors, so they are ready here.
        HandParticles() : particles(Count), vertices(4 * std::size_t(Count))
        {
            for (int i = 0; i < Count; ++i)
            {
                Respawn(particles[i], i);
                particles[i].age = unit(random) * particles[i].lifetime;
            }
        }

        // Birth values match the scene's settings: theta uniform over a full turn, velocity 10 to
        // 40, size 2 to 4 and lifetime normal(1, 0.1). The origin x comes from the effect index:
        // particle 4500 is in effect 2, so its x is -80 + 32 = -48.
        void Respawn(Particle& p, int i)
        {
            const float a = 6.2831855f * unit(random);
            const float speed = 10.0f + 30.0f * unit(random);
            p = {-80.0f + 16.0f * float(i / ParticlesPerEffect), 0.0f, speed * std::cos(a), speed * std::sin(a),
                 2.0f + 2.0f * unit(random), life(random), 0.0f, 0.0f};
        }

        // Age is advanced first. A particle past its lifetime is reborn with age 0 in the same
        // pass, so every particle is always drawn. Position is closed form: py = oy + vy*x -
        // 10*x*x, which is gravity -20 with its half factor.
        void Step(ZRenderer::VertexPosUvsCol* out)
        {
            for (int i = 0; i < Count; ++i)
            {
                Particle& p = particles[i];
                p.age += FrameTime;
                if (p.age > p.lifetime)
                    Respawn(p, i);
                const float x = p.age;
                const float t = x / p.lifetime;
                const float px = p.ox + p.vx * x;
                const float py = p.oy + (p.vy - 10.0f * x) * x;
                const float h = 0.5f * p.size;
                // The turn is 90 degrees per second plus the birth angle, converted to radians,
                // less a quarter turn. At age 0.5 this gives 45 * 0.01745 - 1.5708, about -0.785
                // radians.
                const float r = (90.0f * x + p.angle) * 0.017453292f - 1.5707964f;
                const float s = std::sin(r), c = std::cos(r);
                // The two half-size axes are the rotated x and y directions scaled by h. The
                // corners below are the centre plus or minus each axis.
                const float ax = c * h, ay = s * h, bx = -s * h, by = c * h;
                // Alpha is a triangle over the normalised age t: 0 at birth, 1 at t = 0.5 and 0 at
                // death. Both t = 0.25 and t = 0.75 give 0.5.
                const float alpha = t < 0.5f ? t / 0.5f : 1.0f - (t - 0.5f) / 0.5f;
                const ZUtil::Colour<unsigned char> colour(255, 255, 255, ZUtil::ChannelToByte(alpha));
                // Particle i owns vertices 4i to 4i+3. The corner order, with uvs 00, 10, 01, 11,
                // is what the index pattern 0,1,2,3,2,1 and the engine's quad draw split into two
                // triangles.
                ZRenderer::VertexPosUvsCol* q = out + 4 * std::size_t(i);
                q[0] = {b2Vec2(px - ax - bx, py - ay - by), b2Vec2(0, 0), colour};
                q[1] = {b2Vec2(px + ax - bx, py + ay - by), b2Vec2(1, 0), colour};
                q[2] = {b2Vec2(px - ax + bx, py - ay + by), b2Vec2(0, 1), colour};
                q[3] = {b2Vec2(px + ax + bx, py + ay + by), b2Vec2(1, 1), colour};
            }
        }

        // Fixed seeds make every run produce the same particles.
        std::mt19937 random{5};
        std::uniform_real_distribution<float> unit{0.0f, 1.0f};
        std::normal_distribution<float> life{1.0f, 0.1f};
        std::vector<Particle> particles;
        std::vector<ZRenderer::VertexPosUvsCol> vertices;
    };

    // A running game over a program folder with the spark animation set, and
    // one level of ten effects on one layer.
    class EffectScene
    {
    public:
        // The spark animation set is written into Media/Anims before Start. It holds one 4x4 solid
        // texture and animation id 77, "spark", with one frame. With withEffects false, only the
        // started application exists, and Update and Frame must not be called.
        explicit EffectScene(bool withEffects = true) : m_App(DB::ProjectRecord())
        {
            std::filesystem::create_directories(m_App.ProgramDir() / "Media" / "Anims");
            DB::AnimationSetRecord set;
            set.group = DB::InlineGroup({DB::SolidTexture(4, 4, 255, 200, 100, 255)});
            DB::AnimationRecord spark;
            spark.id = 77;
            spark.name = "spark";
            spark.frames.resize(1);
            set.animations = {spark};
            DB::WriteAnimationSetFile(m_App.ProgramDir() / "Media" / "Anims" / "Spark", set);

            m_Application = &m_App.Start();
            if (!withEffects)
                return;
            const std::vector<char> projectBytes = DB::ProjectBytes(DB::ProjectRecord());
            m_Project =
                std::make_unique<App::ProjectRuntime>(m_Application, *ZUtil::BinaryReader::FromVector(projectBytes));
            m_Level = std::make_unique<App::LevelRuntime>(m_Application, m_Project.get());
            // Seeding the level's generator makes the effects' random variables repeat from run to
            // run.
            m_Level->GetRandomGenerator().Seed(11);
            // If the set fails to load, no animation is created. The effects still refer to
            // animation "77".
            App::AnimationSet* sparks = m_Level->LoadAnimationSet("Spark");
            if (sparks)
                m_Level->CreateAnimation(sparks->GetData(), 0);

            // The sketch has layout 1, layer 2 on it, and instances 10 to 19 on that layer. The
            // behaviour's settings are the same distributions that HandParticles draws from.
            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(1);
            sketch.AddLayer(2, 1);
            for (int i = 0; i < EffectCount; ++i)
            {
                sketch.AddInstance(10 + i, 2,
                                   {{"x", std::to_string(-80 + 16 * i)},
                                    {"maxParticles", std::to_string(ParticlesPerEffect)},
                                    {"particlesPerSecond", "1900"}},
                                   5);
                sketch.instances.back().object.behaviours.push_back(
                    {100, "ParticleDefSettings",
                     {{"animation", "77"},
                      {"sizeX", "uniform(2, 4)"},
                      {"velocity", "uniform(10, 40)"},
                      {"theta", "uniform(0, 360)"},
                      {"lifetime", "normal(1, 0.1)"},
                      {"gravityY", "-20"},
                      {"angularVelocity", "90"},
                      {"explosionMinSpawn", "2"}},
                     ""});
            }
            // Entities exist only after ReadInto. The lookups below dereference their results
            // unchecked, so the ids must match those added above.
            sketch.ReadInto(*m_Level);
            for (int i = 0; i < EffectCount; ++i)
                m_Effects.push_back(m_Level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(10 + i))
                                        ->GetParticleEffectComponent());
            m_Layer = m_Level->FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(2));
        }

        // The effect pointers are cleared and the level is reset before the project it was built
        // with. m_App, declared first, is destroyed after both.
        ~EffectScene()
        {
            m_Effects.clear();
            m_Level.reset();
            m_Project.reset();
        }

        // A burst from one effect and the level's update.
        void Update()
        {
            // The burst rotates through the effects: frame 13 explodes effect 3, so each effect
            // bursts once every ten frames.
            m_Effects[m_Frame++ % EffectCount]->Explode(5);
            m_Level->Update(ZUtil::TimeStep(FrameTime, 1, FrameTime, 1.0f));
        }

        // One game frame: the update, then the layer's nodes drawn and the
        // frame finished.
        void Frame()
        {
            Update();
            ZRenderer::IRenderer* renderer = m_Application->GetRenderer();
            renderer->SetRenderTarget(nullptr);
            // The view is the same 240-unit square that the culling box below and the hand-written
            // shader's division by 120 use, so all three benchmarks draw the same area.
            renderer->SetOrthographic(-120, 120, -120, 120, -1, 1);
            renderer->Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 0, 1), 1.0f);
            const b2AABB view{b2Vec2(-120, -120), b2Vec2(120, 120)};
            m_Layer->GetRenderNodeTree()->Render(view, *renderer);
            renderer->EndFrame(0);
            // glFinish waits for the GPU, so the timed frame includes the draw rather than only
            // its submission.
            glFinish();
        }

        ZEngine::Application& App() { return *m_Application; }

        // The sum of the effects' live counts is read after timing, as a check that the scene held
        // its intended load.
        int LiveParticles() const
        {
            int live = 0;
            for (const App::ParticleEffectComponent* effect : m_Effects)
                live += effect->GetLiveCount();
            return live;
        }

    private:
        FenmoorTest::ProjectApp m_App;
        ZEngine::Application* m_Application = nullptr;
        std::unique_ptr<App::ProjectRuntime> m_Project;
        std::unique_ptr<App::LevelRuntime> m_Level;
        std::vector<App::ParticleEffectComponent*> m_Effects;
        App::LevelLayerEntity* m_Layer = nullptr;
        // m_Frame counts Update calls and selects the effect that bursts.
        int m_Frame = 0;
    };

    // Warm-up frames run outside timing. Allocations are counted only around each Frame, so the
    // benchmark library's own work between iterations is excluded. For example, 3 allocations over
    // 300 frames reports 0.01.
    void Effects(benchmark::State& state)
    {
        EffectScene scene;
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.Frame();
        long long allocations = 0;
        for (auto _ : state)
        {
            const long long before = FenmoorBench::Allocations();
            scene.Frame();
            allocations += FenmoorBench::Allocations() - before;
        }
        state.counters["live_particles"] = scene.LiveParticles();
        state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
    }

    // The same picture written by hand: particles of the same birth values
    // (a closed-form path under gravity, linear size, constant turn, fade in
    // and out), respawned when they die, into one buffer of 20-byte vertices
    // drawn by one glDrawElements of 32-bit indices through a minimal
    // program.
    void HandWrittenParticles(benchmark::State& state)
    {
        FenmoorTest::GLTestContext gl(64, 64);
        // Dividing by 120 maps -120 to 120 onto clip space -1 to 1, as the engine's orthographic
        // projection does. The attribute pointers below use location 0 for position, 1 for colour
        // and 2 for texture coordinates.
        const char* vertexSource = "#version 120\n"
                                   "attribute vec2 a_Position; attribute vec4 a_Colour; attribute vec2 a_TexCoords;\n"
                                   "varying vec4 v_Colour; varying vec2 v_TexCoords;\n"
                                   "void main() { gl_Position = vec4(a_Position / 120.0, 0.0, 1.0);"
                                   " v_Colour = a_Colour; v_TexCoords = a_TexCoords; }\n";
        const char* fragmentSource = "#version 120\n"
                                     "uniform sampler2D u_Texture;\n"
                                     "varying vec4 v_Colour; varying vec2 v_TexCoords;\n"
                                     "void main() { gl_FragColor = texture2D(u_Texture, v_TexCoords) * v_Colour; }\n";
        const GLuint program = Bench::UseHandWrittenProgram(vertexSource, fragmentSource);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Sixteen texels make the 4x4 RGBA texture, the same size as the spark's solid texture.
        const uint32_t texels[16] = {0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu,
                                     0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu,
                                     0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu, 0xff64c8ffu};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Blending applies the fade's alpha, as the engine's blend mode does for the effects.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        HandParticles hand;
        // Six indices per quad gives 120000 indices, built once. They are 32-bit because the 80000
        // vertices exceed the 65535 reachable with 16-bit indices.
        std::vector<uint32_t> indices;
        const int n = HandParticles::Count;
        for (uint32_t q = 0; q < uint32_t(n); ++q)
            for (uint32_t k : {0u, 1u, 2u, 3u, 2u, 1u})
                indices.push_back(4 * q + k);
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        for (GLuint a : {0u, 1u, 2u})
            glEnableVertexAttribArray(a);
        // Each 20-byte vertex holds position at byte 0, texture coordinates at byte 8 and four
        // colour bytes at byte 16. The colour is normalised, so 255 reads as 1.0.
        constexpr GLsizei stride = sizeof(ZRenderer::VertexPosUvsCol);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
        const GLsizeiptr bytes = GLsizeiptr(hand.vertices.size() * sizeof(ZRenderer::VertexPosUvsCol));

        // The vertices are stepped on the CPU. glBufferData with no data lets the driver give new
        // storage instead of waiting on the last frame's draw, and the upload then fills it. One
        // draw of 6n indices follows, and glFinish waits for it.
        const auto frame = [&] {
            hand.Step(hand.vertices.data());
            glClear(GL_COLOR_BUFFER_BIT);
            glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, hand.vertices.data());
            glDrawElements(GL_TRIANGLES, GLsizei(6 * n), GL_UNSIGNED_INT, nullptr);
            glFinish();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();

        Bench::DeleteQuadBuffers(buffers, program);
        glDeleteTextures(1, &texture);
        // Every particle is counted as live because a dead one is reborn in the same step.
        state.counters["live_particles"] = n;
    }

    // The CPU side alone: the effects' update (emission, bursts, quads
    // written into their buffers) against the hand-written loop writing the
    // same quads into memory.
    void EffectsUpdateOnly(benchmark::State& state)
    {
        // This measures the burst plus the level update, with no rendering and no GPU wait.
        EffectScene scene;
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.Update();
        for (auto _ : state)
            scene.Update();
        state.counters["live_particles"] = scene.LiveParticles();
    }

    void HandWrittenLoopOnly(benchmark::State& state)
    {
        HandParticles hand;
        for (auto _ : state)
        {
            // ClobberMemory makes the vertex writes observable, so the loop cannot be removed.
            hand.Step(hand.vertices.data());
            benchmark::ClobberMemory();
        }
    }

    // The hand-written particles drawn by the engine's renderer with its
    // standard material, one draw per effect's share: the effects' cost
    // beyond writing the same quads, the shader being the same.
    void HandWrittenEngineDraw(benchmark::State& state)
    {
        // A scene without effects is used only for its running application, renderer and factory.
        EffectScene scene(false);
        ZRenderer::IRendererFactory& factory = *scene.App().GetRendererFactory();
        ZRenderer::IRenderer& renderer = *scene.App().GetRenderer();
        HandParticles hand;
        // The buffer holds four vertices for each of the 20000 particles.
        std::unique_ptr<ZRenderer::IBuffer> buffer = factory.CreateVertexBuffer(
            0, ZRenderer::VertexPosUvsCol::Format, uint32_t(4 * HandParticles::Count), 2);
        std::unique_ptr<ZRenderer::IMaterial> made = factory.CreateMaterial(false);
        // The created material is taken over as the standard material type so its blend mode can
        // be set.
        std::unique_ptr<ZRenderer::IStandardMaterial> material(dynamic_cast<ZRenderer::IStandardMaterial*>(made.release()));
        material->SetBlendMode(1);
        const auto frame = [&] {
            // Step writes straight into the locked buffer memory. Unlock comes before any draw
            // reads it.
            const ZRenderer::BufferWriteView view = buffer->LockWrite(ZRenderer::BufferAccess::Write);
            hand.Step(static_cast<ZRenderer::VertexPosUvsCol*>(view.GetData()));
            buffer->Unlock();
            renderer.SetRenderTarget(nullptr);
            renderer.SetOrthographic(-120, 120, -120, 120, -1, 1);
            renderer.Clear(ZRenderer::ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 0, 1), 1.0f);
            // There are ten draws of 8000 vertices each. Effect e starts at vertex 8000*e, so
            // effect 3 starts at 24000. These are the quads Step wrote for particles 6000 to 7999.
            // The empty range means no index buffer.
            for (uint32_t e = 0; e < uint32_t(EffectCount); ++e)
                renderer.Draw(ZRenderer::PrimitiveType::Quads,
                              ZRenderer::BufferRange(buffer.get(), 4 * e * ParticlesPerEffect, 4 * ParticlesPerEffect),
                              ZRenderer::BufferRange(), material.get());
            renderer.EndFrame(0);
            glFinish();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();
        // The material is released while the scene's application still exists. The counter below
        // is fixed because every particle is always live.
        material.reset();
        state.counters["live_particles"] = HandParticles::Count;
    }

    // The GL benchmarks use real time because their frames wait on glFinish, which CPU time would
    // not count.
    BENCHMARK(ParseRandomVariable)->Unit(benchmark::kMicrosecond);
    BENCHMARK(StrtofBaseline)->Unit(benchmark::kMicrosecond);
    BENCHMARK(HandWrittenParticles)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(HandWrittenLoopOnly)->Unit(benchmark::kMillisecond);
    BENCHMARK(EffectsUpdateOnly)->Unit(benchmark::kMillisecond);
    BENCHMARK(HandWrittenEngineDraw)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(Effects)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
}

int main(int argc, char** argv)
{
    // Initialize consumes the benchmark library's own flags before the runs.
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each row names a measured run and its baseline, with the goal ratio last: 2 for parsing and
    // 1.3 for the particle rows.
    FenmoorBench::PrintRatioTable(reporter,
                                  {{"random-variable parse vs strtof", "ParseRandomVariable", "StrtofBaseline", 1.0, 2.0},
                                   {"10 x 2000 particles vs hand-written GL", "Effects", "HandWrittenParticles", 1.0, 1.3},
                                   {"  the same vs hand-written, engine draw", "Effects", "HandWrittenEngineDraw", 1.0, 1.3},
                                   {"  update alone vs the hand-written loop", "EffectsUpdateOnly", "HandWrittenLoopOnly", 1.0, 1.3}});
    // The counter is absent when Effects was filtered out, so the line prints only when it ran.
    // The check is exact because any allocation in any timed frame makes the average non-zero.
    if (const auto allocations = reporter.Counter("Effects", "allocations_per_frame"))
        std::printf("  heap allocations per steady frame: %.2f%s\n", *allocations,
                    *allocations == 0.0 ? "  ok" : "  ABOVE GOAL (0)");
    benchmark::Shutdown();
    // The process exit status comes from the reporter.
    return reporter.ExitStatus();
}
