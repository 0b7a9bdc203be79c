// Menu buttons and the scroll layer against hand-written equivalents, in a
// running application (inputs, input helper, screen manager), with the heap
// allocations of steady frames counted.
#include "AllocationCounter.h"
#include "BenchRecords.h"

#include "BenchSupport.h"
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "DataBuilder/TextureGroupWriter.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Input/BufferedPointerInput.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Buttons/UiButtonBase.h"
#include "Framework/UI/Scroll/UiVerticalScrollLayer.h"
#include "Framework/UI/UiScreenManager.h"
#include "GLTestContext.h"
#include "ZEngine/Application.h"
#include "ZEngine/Input/InputCodes.h"
#include "ZUtil/TimeStep.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // The window is 400 x 400 pixels, the same as the layout in Menu, and the camera sits at its
    // centre with zoom 1, so screen and level coordinates differ only by any flip of an axis.
    constexpr unsigned WindowSize = 400;
    // Frames run before counting starts, so that set-up work on the first frames is kept out of
    // the timings and the allocation counts.
    constexpr int WarmUpFrames = 10;
    // Buttons lays these out in rows of 20, so 200 objects make 10 rows.
    constexpr int ButtonCount = 200;
    // ScrollContent lays these out in rows of 20, so 2,000 objects make 100 rows.
    constexpr int ScrollObjects = 2000;
    // The sketch builds the layer with this id, and Game looks the layer entity up again by the
    // same value.
    constexpr uint64_t Layer = 20;
    // Game keeps only instances whose id is at least this value, which leaves out the camera
    // instance (id 50); every object id must stay at or above it, and every other instance id
    // below it.
    constexpr uint64_t FirstButton = 1000;
    // World units added on each side of an object's bounds before the press test in the plain
    // loop: a 16-wide object gives a 32-wide rectangle.
    constexpr float TouchMargin = 8.0f;

    using FenmoorBench::Behaviour;

    // A 400 x 400 menu seen one unit to a pixel, with the input helper and
    // the screen manager.
    FenmoorTest::LevelSketch Menu()
    {
        FenmoorTest::LevelSketch sketch;
        // The layout's mainCamera value 50 names the camera instance added below.
        sketch.AddLayout(10, {{"width", "400"}, {"height", "400"}, {"mainCamera", "50"}});
        sketch.layouts.back().behaviours = {Behaviour(11, "InputHelper"), Behaviour(12, "UiScreenManager")};
        // Must match the file name Game writes and the start level of Game's one-level project.
        sketch.layouts.back().levelFile = "menu.plevel";
        sketch.AddLayer(Layer, 10);
        sketch.AddInstance(50, Layer, {{"x", "200"}, {"y", "200"}, {"zoom", "1"}}, 4);
        return sketch;
    }

    // count 16 x 16 objects in rows of 20, 20 units apart, with the
    // ordinary button on each when buttons.
    FenmoorTest::LevelSketch Buttons(int count, bool buttons)
    {
        FenmoorTest::LevelSketch sketch = Menu();
        for (int i = 0; i < count; ++i)
        {
            // Ids step by 10 so that the behaviour id id + 1 never meets another instance's id: i
            // = 0 gives 1000 and 1001, i = 199 gives 2990 and 2991.
            const uint64_t id = FirstButton + 10 * static_cast<uint64_t>(i);
            // Column i % 20 and row i / 20 at a 20-unit pitch: i = 45 gives x = 10 + 20 * 5 = 110
            // and y = 10 + 20 * 2 = 50; 200 objects span x 10 to 390 and y 10 to 190.
            sketch.AddInstance(id, Layer,
                               {{"x", std::to_string(10 + 20 * (i % 20))},
                                {"y", std::to_string(10 + 20 * (i / 20))},
                                {"width", "16"},
                                {"height", "16"}});
            if (buttons)
                sketch.instances.back().object.behaviours = {Behaviour(id + 1, "UiButtonBehaviour")};
        }
        return sketch;
    }

    // The application with the level as its start level.
    class Game
    {
    public:
        // The look files and the level file are both written before Start, which loads the start
        // level; every lookup after Start depends on that level.
        explicit Game(const FenmoorTest::LevelSketch& sketch, bool withSprites = false)
            : m_App(Project())
        {
            // Writes the "Block" animation set that ScrollContent's objects name; only the scroll
            // benchmarks pass true.
            if (withSprites)
                FenmoorBench::WriteBlockLook(m_App.ProgramDir() / "Media" / "Anims" / "Block");
            m_App.WriteLevel("menu.plevel", sketch.ToLevelFile());
            m_App.Start(false, ",desktop,keyboard", {}, WindowSize, WindowSize);
            // Used without a null check, so the start level must load.
            level = App::GetRunningProject()->GetCurrentLevel();
            // The level's own share of a frame's allocations: its update
            // pass, from the first listener to the last.
            level->AddUpdateListener([this](const ZUtil::TimeStep&) { m_PassStart = FenmoorBench::Allocations(); },
                                     std::numeric_limits<int32_t>::min());
            level->AddUpdateListener(
                [this](const ZUtil::TimeStep&) { levelAllocations += FenmoorBench::Allocations() - m_PassStart; },
                std::numeric_limits<int32_t>::max());
            // The same Layer id the sketch used; the plain loop and the direct-offset benchmark
            // use this layer's camera, offset and scissor rectangle.
            layer = level->FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(Layer));
            helper = level->GetComponent<App::InputHelper>();
            manager = level->GetComponent<App::UiScreenManager>();
            pointers = level->GetProjectRuntime()->GetPointerInput();
            // Creation order keeps objects[i] as the sketch's object i, so objects[45] in the held
            // benchmark is the object at x 110, y 50. The buttons vector fills only when an object
            // has a UiButtonBase component, so it stays empty for Buttons(count, false).
            for (App::InstanceEntity* instance : level->GetInstancesInCreationOrder())
                if (instance->GetId().GetValue() >= FirstButton)
                {
                    objects.push_back(instance);
                    if (auto* button = instance->FindComponent<App::UiButtonBase>())
                        buttons.push_back(button);
                }
        }

        // One application frame (input and the level's update). Allocations are counted here only
        // between the two update listeners.
        void Frame() { m_App.Frame(); }
        // The level drawn as the application frames it; its render pass's
        // allocations counted with the update's.
        void Draw()
        {
            ZEngine::Application& app = m_App.App();
            app.BeginRender(nullptr, float(WindowSize), float(WindowSize));
            // Only level->Render is counted; BeginRender, EndRender and display fall outside the
            // count.
            const long long before = FenmoorBench::Allocations();
            level->Render(app.GetRenderer());
            levelAllocations += FenmoorBench::Allocations() - before;
            app.EndRender(nullptr);
            m_App.GL().Window().display();
        }
        ZEngine::Application& App() { return m_App.App(); }

        // Borrowed from the running application; they stay valid only while m_App lives.
        App::LevelRuntime* level = nullptr;
        App::LevelLayerEntity* layer = nullptr;
        App::InputHelper* helper = nullptr;
        App::UiScreenManager* manager = nullptr;
        App::BufferedPointerInput* pointers = nullptr;
        std::vector<App::InstanceEntity*> objects;
        std::vector<App::UiButtonBase*> buttons;
        // The sum of the counted update passes and render passes. RunFrames resets it after
        // warm-up.
        long long levelAllocations = 0;

    private:
        // Runs in the member initializer, before the constructor body writes the level file this
        // project names.
        static DB::ProjectRecord Project() { return FenmoorBench::OneLevelProject("menu.plevel"); }

        FenmoorTest::ProjectApp m_App;
        long long m_PassStart = 0;
    };

    // Frames with the level's allocations in the timed ones counted (the
    // application's own input and task handling around it are not the
    // level's).
    template <class Frame>
    void RunFrames(benchmark::State& state, Game& game, Frame&& frame)
    {
        // Warm-up frames are neither timed nor counted; resetting the sum afterwards drops any
        // allocations they made.
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        game.levelAllocations = 0;
        for (auto _ : state)
            frame();
        // Divided by iterations, not frames: 0 allocations over any number of iterations gives
        // 0.0, the only value main passes; in BM_FocusMoveByKeys one iteration is four frames.
        state.counters["allocs_per_frame"] = double(game.levelAllocations) / double(state.iterations());
    }

    void BM_IdleFrame200Buttons(benchmark::State& state)
    {
        Game game(Buttons(ButtonCount, true));
        RunFrames(state, game, [&] { game.Frame(); });
    }
    BENCHMARK(BM_IdleFrame200Buttons)->Unit(benchmark::kMicrosecond);

    // A pointer held down where four buttons' touch rectangles meet, and the
    // focused button's "accept" held: every frame tracks them. Measured for
    // its allocations; its baseline would not track anything.
    void BM_HeldFrame200Buttons(benchmark::State& state)
    {
        Game game(Buttons(ButtonCount, true));
        // The keyboard is marked active before focus is set and Return is pressed.
        game.App().SetKeyboardActive(true);
        // Focus goes to objects[45], the object at x 110, y 50 in the sketch.
        game.helper->SetFocus(game.objects[45]);
        // Pressed once before warm-up and never released, so every warm-up and timed frame sees
        // the pointer down; x = 200 lies midway between the columns at x 190 and x 210.
        game.App().OnPointerPressed(1, 1, 200.0f, float(WindowSize) - 100.0f, 0.0f);
        // Return is likewise pressed and never released.
        game.App().OnKeyPressed(ZEngine::Keys::Return, 0.0f);
        RunFrames(state, game, [&] { game.Frame(); });
        // Counts the buttons still reporting a hold after the run; main prints it as a check that
        // the held frames really tracked something.
        int held = 0;
        for (const App::UiButtonBase* button : game.buttons)
            held += button->GetHoldCount() > 0 ? 1 : 0;
        state.counters["held_buttons"] = held;
    }
    BENCHMARK(BM_HeldFrame200Buttons)->Unit(benchmark::kMicrosecond);

    // The same objects without buttons; after each frame a loop makes the
    // tests a button's frame makes.
    void BM_PlainLoopOfButtonTests200(benchmark::State& state)
    {
        // No button behaviours, so game.buttons is empty and only game.objects is used.
        Game game(Buttons(ButtonCount, false));
        // Each object's screen position on the last frame, starting at zero, so the first frame
        // counts a change for any object away from the origin.
        std::vector<b2Vec2> last(game.objects.size());
        RunFrames(state, game, [&] {
            game.Frame();
            int down = 0;
            for (std::size_t i = 0; i < game.objects.size(); ++i)
            {
                App::InstanceEntity* object = game.objects[i];
                // Paused or invisible objects, a layer without a camera, or a screen manager that
                // is not idle skip the object before any coordinate conversion.
                if (object->IsEffectivelyPaused(true) || !object->IsEffectivelyVisible() || !game.layer->GetCamera() ||
                    (game.manager && !game.manager->IsIdle()))
                    continue;
                // The bounds widened by TouchMargin, converted to screen coordinates at both
                // corners.
                const b2AABB& bounds = object->GetBounds();
                const b2Vec2 lower =
                    game.layer->WorldToScreen(b2Vec2(bounds.lowerBound.x - TouchMargin, bounds.lowerBound.y - TouchMargin));
                const b2Vec2 upper =
                    game.layer->WorldToScreen(b2Vec2(bounds.upperBound.x + TouchMargin, bounds.upperBound.y + TouchMargin));
                if (game.helper->GetActiveFocus() == object)
                    ++down;
                const b2Vec2 screen = game.layer->WorldToScreen(object->GetPosition());
                // A move of more than 0.1 on either screen axis since the last frame counts.
                if (std::fabs(screen.x - last[i].x) > 0.1f || std::fabs(screen.y - last[i].y) > 0.1f)
                    ++down;
                last[i] = screen;
                // Dereferenced without a check, so the pointer input must always have a primary
                // pointer.
                const App::BufferedPointerInput::PointerState* pointer = game.pointers->GetPrimaryPointer();
                const b2Vec2 p = pointer->GetPosition();
                // A press counts only when it falls inside the widened rectangle's screen corners.
                if (pointer->WasPressed() && lower.x <= p.x && p.x <= upper.x && lower.y <= p.y && p.y <= upper.y)
                    ++down;
            }
            // Keeps the loop's result live so the compiler cannot drop the tests.
            benchmark::DoNotOptimize(down);
        });
    }
    BENCHMARK(BM_PlainLoopOfButtonTests200)->Unit(benchmark::kMicrosecond);

    // Two buttons one above the other; each iteration moves the focus down
    // and back up with the arrow keys (four frames).
    FenmoorTest::LevelSketch TwoButtons()
    {
        // Both objects sit at x 200: objects[0] at y 250 and objects[1] at y 150, 100 units apart.
        FenmoorTest::LevelSketch sketch = Menu();
        for (int i = 0; i < 2; ++i)
        {
            const uint64_t id = FirstButton + 10 * static_cast<uint64_t>(i);
            sketch.AddInstance(id, Layer,
                               {{"x", "200"}, {"y", std::to_string(250 - 100 * i)}, {"width", "40"}, {"height", "20"}});
            sketch.instances.back().object.behaviours = {Behaviour(id + 1, "UiButtonBehaviour")};
        }
        return sketch;
    }

    void BM_FocusMoveByKeys(benchmark::State& state)
    {
        Game game(TwoButtons());
        game.App().SetKeyboardActive(true);
        game.helper->SetFocus(game.objects[0]);
        // One frame with the first button focused before RunFrames starts its warm-up.
        game.Frame();
        // Event time advances 1/30 after each key, across warm-up and timed iterations alike.
        float time = 0.0f;
        RunFrames(state, game, [&] {
            // Each key is pressed for one frame and released for the next, so one iteration is
            // four frames and ends with the same key state it began with.
            for (const int32_t key : {ZEngine::Keys::Down, ZEngine::Keys::Up})
            {
                game.App().OnKeyPressed(key, time);
                game.Frame();
                game.App().OnKeyReleased(key, time);
                game.Frame();
                time += 1.0f / 30.0f;
            }
        });
        // Equals 1 when the Down and Up pairs left the focus back on objects[0]; it is recorded
        // but main does not print it.
        state.counters["focus_on_first"] = game.helper->GetFocus() == game.objects[0] ? 1 : 0;
    }
    BENCHMARK(BM_FocusMoveByKeys)->Unit(benchmark::kMicrosecond);

    // The same four frames with the focus set directly.
    void BM_DirectSetFocus(benchmark::State& state)
    {
        Game game(TwoButtons());
        game.App().SetKeyboardActive(true);
        game.helper->SetFocus(game.objects[0]);
        game.Frame();
        RunFrames(state, game, [&] {
            // The same four frames as BM_FocusMoveByKeys, with SetFocus called directly and no key
            // events.
            for (App::InstanceEntity* target : {game.objects[1], game.objects[0]})
            {
                game.helper->SetFocus(target);
                game.Frame();
                game.Frame();
            }
        });
    }
    BENCHMARK(BM_DirectSetFocus)->Unit(benchmark::kMicrosecond);

    // The quadratic part of 200 buttons' set-up: every button's search for
    // its four neighbours.
    void BM_NeighbourSearch200(benchmark::State& state)
    {
        // No frames run: only the search is timed, 200 buttons times FocusNeighbourCount
        // directions per iteration.
        Game game(Buttons(ButtonCount, true));
        for (auto _ : state)
            for (const App::UiButtonBase* button : game.buttons)
                for (int d = 0; d < App::UiButtonBase::FocusNeighbourCount; ++d)
                    benchmark::DoNotOptimize(button->FindFocusNeighbour(App::UiButtonBase::GetFocusDirection(d)));
    }
    BENCHMARK(BM_NeighbourSearch200)->Unit(benchmark::kMicrosecond);

    // The same search as a plain loop over the positions.
    void BM_PlainNeighbourLoop200(benchmark::State& state)
    {
        Game game(Buttons(ButtonCount, false));
        // Positions are copied once, so the timed loop reads only this vector.
        std::vector<b2Vec2> positions;
        for (const App::InstanceEntity* object : game.objects)
            positions.push_back(object->GetPosition());
        for (auto _ : state)
            for (std::size_t i = 0; i < positions.size(); ++i)
                for (int d = 0; d < App::UiButtonBase::FocusNeighbourCount; ++d)
                {
                    const b2Vec2 v = App::UiButtonBase::GetFocusDirection(d);
                    int best = -1;
                    float bestScore = 0.0f;
                    for (std::size_t j = 0; j < positions.size(); ++j)
                    {
                        if (j == i)
                            continue;
                        const b2Vec2 delta = positions[j] - positions[i];
                        const float along = v.x * delta.x + v.y * delta.y;
                        // Only candidates strictly ahead along v count; the negated test also
                        // turns away a NaN.
                        if (!(along > 0.0f))
                            continue;
                        // Distance ahead plus twice the absolute cross product: with v = (1, 0),
                        // delta (20, 0) scores 20 and delta (20, 20) scores 20 + 40 = 60, so the
                        // straight-ahead object wins.
                        const float score = along + std::fabs(2.0f * (v.y * delta.x - v.x * delta.y));
                        // A strict less-than keeps the earlier j on ties; best stays -1 when
                        // nothing lies ahead, for example past the last column.
                        if (best < 0 || score < bestScore)
                        {
                            best = static_cast<int>(j);
                            bestScore = score;
                        }
                    }
                    benchmark::DoNotOptimize(best);
                }
    }
    BENCHMARK(BM_PlainNeighbourLoop200)->Unit(benchmark::kMicrosecond);

    // 2,000 small sprites in a column 0 to 4000 on the layer, seen through
    // a window (50, 50) - (350, 350).
    FenmoorTest::LevelSketch ScrollContent(bool withScrollLayer)
    {
        FenmoorTest::LevelSketch sketch = Menu();
        if (withScrollLayer)
            sketch.layers.back().behaviours = {Behaviour(30, "UiVerticalScrollLayer",
                                                         {{"boundsMin", "0"},
                                                          {"boundsMax", "4000"},
                                                          {"screenXMin", "50"},
                                                          {"screenXMax", "350"},
                                                          {"screenYMin", "50"},
                                                          {"screenYMax", "350"}})};
        for (int i = 0; i < ScrollObjects; ++i)
        {
            // Consecutive ids are enough here, since these objects have no behaviours. In y, %
            // applies to 2 * (i / 20) * 20 before the + 1: i = 45 gives 1 + 80 = 81, and the last
            // row gives 1 + 3960 = 3961, so the modulo never wraps.
            sketch.AddInstance(FirstButton + static_cast<uint64_t>(i), Layer,
                               {{"x", std::to_string(60 + 14 * (i % 20))},
                                {"y", std::to_string(1 + 2 * (i / 20) * 20 % 4000)},
                                {"width", "12"},
                                {"height", "12"},
                                {"defaultAnimation", "1"}},
                               1);
            // The "Block" set Game writes when withSprites is true.
            sketch.instances.back().object.animationSet = "Block";
        }
        return sketch;
    }

    // Each frame an animated scroll to the next of a few points, drawn.
    void BM_ScrollLayerFrame2000(benchmark::State& state)
    {
        Game game(ScrollContent(true), true);
        auto* scroll = game.layer->FindComponent<App::UiVerticalScrollLayer>();
        int frame = 0;
        RunFrames(state, game, [&] {
            // The target cycles through 500, 1200, 1900, 2600 and 3300, so every frame starts a
            // scroll to a new point.
            scroll->ScrollTo(b2Vec2(0.0f, float(500 + 700 * (frame++ % 5))), 0.05f);
            game.Frame();
            game.Draw();
        });
    }
    BENCHMARK(BM_ScrollLayerFrame2000)->Unit(benchmark::kMicrosecond);

    // The same frames with the layer's offset and clipping set directly.
    void BM_DirectOffsetFrame2000(benchmark::State& state)
    {
        Game game(ScrollContent(false), true);
        int frame = 0;
        RunFrames(state, game, [&] {
            // The offset cycles through 0, 300, 600, 900 and 1200.
            const float offset = float(300 * (frame++ % 5));
            // 350 - 4000 + offset gives -3650 to -2450.
            game.layer->SetOffsetY(350.0f - 4000.0f + offset);
            b2AABB window;
            // The screen window moved into layer coordinates: with offset -3650 the y range
            // becomes 50 + 3650 = 3700 to 350 + 3650 = 4000.
            window.lowerBound.Set(50.0f, 50.0f - game.layer->GetOffset().y);
            window.upperBound.Set(350.0f, 350.0f - game.layer->GetOffset().y);
            game.layer->SetScissorRect(window);
            game.Frame();
            game.Draw();
        });
    }
    BENCHMARK(BM_DirectOffsetFrame2000)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    // Behaviours must be registered before any benchmark loads a level, since the sketches name
    // behaviours only by string.
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    // Collects times and counters from every run for the ratio tables and the checks below.
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each row holds a label, a run, its baseline, a scale and a goal; the loop below divides the
    // run by baseline times scale and compares the result with the goal.
    const std::vector<FenmoorBench::RatioRow> rows = {
        {"200 buttons idle / plain loop of tests", "BM_IdleFrame200Buttons", "BM_PlainLoopOfButtonTests200", 1.0, 2.0},
        {"focus move by keys / direct SetFocus", "BM_FocusMoveByKeys", "BM_DirectSetFocus", 1.0, 2.0},
        {"neighbour search / plain loop", "BM_NeighbourSearch200", "BM_PlainNeighbourLoop200", 1.0, 2.0},
        {"scroll layer / direct offset", "BM_ScrollLayerFrame2000", "BM_DirectOffsetFrame2000", 1.0, 1.2}};
    FenmoorBench::PrintRatioTable(reporter, rows);
    // On a shared machine the thread's CPU time is the steadier measure.
    std::printf("\nThe same in CPU time:\n");
    for (const FenmoorBench::RatioRow& row : rows)
    {
        const auto ours = reporter.CpuSeconds(row.run);
        const auto base = reporter.CpuSeconds(row.baseline);
        // A row with either CPU time missing is skipped.
        if (!ours || !base)
            continue;
        // For example, 150 µs against 100 µs with scale 1.0 gives 1.5, which is ok against a goal
        // of 2.0.
        const double ratio = *ours / (*base * row.scale);
        std::printf("  %-40s %6.2f  (goal %.3g) %s\n", row.what, ratio, row.goal,
                    ratio <= row.goal ? "ok" : "ABOVE GOAL");
    }
    // Only an exact zero passes; a missing counter prints -1 with ABOVE GOAL.
    for (const char* run : {"BM_IdleFrame200Buttons", "BM_HeldFrame200Buttons", "BM_FocusMoveByKeys",
                            "BM_ScrollLayerFrame2000"})
    {
        const auto allocations = reporter.Counter(run, "allocs_per_frame");
        std::printf("  heap allocations per steady-state frame, %-26s %.3f (goal 0) %s\n", run,
                    allocations ? *allocations : -1.0, allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    }
    const auto held = reporter.Counter("BM_HeldFrame200Buttons", "held_buttons");
    // Prints -1 when the counter is missing.
    std::printf("  buttons held during the held frames: %.0f\n", held ? *held : -1.0);
    benchmark::Shutdown();
    // The process exit status is whatever the reporter returns.
    return reporter.ExitStatus();
}
