// Frames of a menu built with the panel kit on the real OpenGL back end (run
// it on a display, e.g. under xvfb-run), through the application's update
// and render with the renderer's work finished (glFinish) in each frame:
// - MenuGliding: a menu (heading, 200 buttons in its scrolling list, which
//   keeps gliding from wheel steps) against HandDrawnButtons, the same 200
//   ZEngine::Labels and outlines drawn by a task of their own at positions
//   taken once from the menu's layout. all:1 draws all 200 (goal: at most
//   1.25); the list draws only what is in its window, so all:0 is the
//   stricter comparison, printed without a goal: the same picture as the
//   menu's (its background, heading and the buttons the list shows at that
//   offset) drawn by hand, which leaves the kit's own cost of laying out
//   and placing 200 buttons a frame.
// - Heap allocations of a steady frame: MenuGliding (goal: none) and
//   MenuGlidingWithProviders, whose buttons take their texts from providers
//   (each returns a std::string longer than the small-string buffer, so one
//   allocation per button a frame is expected).
#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "MenuDemo.h"

#include "Framework/UI/Kit/Menu.h"
#include "Framework/UI/Kit/Panel.h"
#include "Framework/UI/Kit/PanelBackground.h"
#include "Framework/UI/Kit/PanelButton.h"
#include "Framework/UI/Kit/PanelHeading.h"
#include "ZEngine/Application.h"
#include "ZEngine/Task.h"
#include "ZEngine/TaskManager.h"
#include "ZEngine/Text/Label.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IMaterial.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZUI/UILabel.h"
#include "ZUI/UIVerticalScrollContainer.h"
#include "ZUtil/Colour.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    constexpr unsigned Width = 1280;
    constexpr unsigned Height = 720;
    constexpr int ButtonCount = 200;
    // Frames before measuring: the slide-in, caches and the driver settle.
    constexpr int WarmUpFrames = 120;

    // One window and application for every case, over a program folder whose
    // level is empty.
    class BenchApp
    {
    public:
        static BenchApp& Get()
        {
            static BenchApp app;
            return app;
        }

        ZEngine::Application& App() { return *m_App; }

        // One frame of 1/60 s, the renderer's work finished.
        void Frame()
        {
            m_App->Update(m_Step);
            m_App->Render();
            glFinish();
            ++m_Frames;
        }

        void Scroll(float delta) { m_App->OnPointerScrolled(delta, float(m_Frames) / 60.0f); }

    private:
        BenchApp() : m_Root(std::filesystem::temp_directory_path() / ("fenmoor-bench-ui-kit-" + std::to_string(::getpid())))
        {
            std::filesystem::remove_all(m_Root);
            KitDemo::WriteProgramFolder(m_Root / "program");
            std::filesystem::create_directories(m_Root / "data");
            m_Window = std::make_unique<sf::RenderWindow>(sf::VideoMode(Width, Height), "bench-ui-kit");
            m_Window->setVerticalSyncEnabled(false);
            m_Window->setActive(true);
            m_App = std::make_unique<ZEngine::Application>();
            const std::wstring data = ZUtil::FromUtf8((m_Root / "data").string());
            m_App->Initialise(0, float(Width), float(Height), 1.0f, "Linux", ZUtil::FromUtf8((m_Root / "program").string()),
                              data, data, {"en"}, ",desktop,keyboard", false);
            m_App->Start();
        }

        ~BenchApp()
        {
            m_Window->setActive(true);
            m_App->Stop();
            m_App->Shutdown();
            m_App.reset();
            m_Window.reset();
            std::filesystem::remove_all(m_Root);
        }

        std::filesystem::path m_Root;
        std::unique_ptr<sf::RenderWindow> m_Window;
        std::unique_ptr<ZEngine::Application> m_App;
        ZUtil::TimeStep m_Step{1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f};
        int m_Frames = 0;
    };

    std::shared_ptr<App::Menu> MakeMenu(ZEngine::Application& app, bool providers)
    {
        auto menu = std::make_shared<App::Menu>(&app, "Benchmark", 1.0f);
        for (int i = 0; i < ButtonCount; ++i)
        {
            if (providers)
                menu->AddButton([i] { return "Provided button number " + std::to_string(i); }, [] {}, true);
            else
                menu->AddButton("Button number " + std::to_string(i), [] {}, true);
        }
        return menu;
    }

    // Adds the menu first in the task list, slides it in and lets it settle.
    void Show(BenchApp& bench, const std::shared_ptr<App::Menu>& menu)
    {
        bench.App().GetTaskManager()->AddTaskFirst(menu);
        menu->StartEnterFromRight(nullptr);
        for (int i = 0; i < WarmUpFrames; ++i)
            bench.Frame();
    }

    // A new wheel step whenever the last glide has ended: down the list for
    // a while, then back up, so it never rests.
    class Glider
    {
    public:
        void Step(BenchApp& bench, const ZUI::UIVerticalScrollContainer& scroll)
        {
            if (scroll.GetScrollOffset() != scroll.GetTargetOffset())
                return;
            bench.Scroll(m_Direction * 3.0f);
            if (++m_Steps % 25 == 0)
                m_Direction = -m_Direction;
        }

    private:
        float m_Direction = -1.0f;
        int m_Steps = 0;
    };

    void RunMenu(benchmark::State& state, bool providers)
    {
        BenchApp& bench = BenchApp::Get();
        std::shared_ptr<App::Menu> menu = MakeMenu(bench.App(), providers);
        Show(bench, menu);
        const ZUI::UIVerticalScrollContainer& scroll = *menu->GetScrollContainer();
        Glider glider;
        long long allocations = 0;
        for (auto _ : state)
        {
            glider.Step(bench, scroll);
            const long long before = FenmoorBench::Allocations();
            bench.Frame();
            allocations += FenmoorBench::Allocations() - before;
        }
        state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
        bench.App().GetTaskManager()->RemoveTask(menu);
        bench.Frame();
    }

    void BM_MenuGliding(benchmark::State& state) { RunMenu(state, false); }
    BENCHMARK(BM_MenuGliding)->Unit(benchmark::kMicrosecond);

    void BM_MenuGlidingWithProviders(benchmark::State& state) { RunMenu(state, true); }
    BENCHMARK(BM_MenuGlidingWithProviders)->Unit(benchmark::kMicrosecond);

    // A copy of a label: the same font, text, colour, anchor and material
    // kind, at the same position.
    std::unique_ptr<ZEngine::Label> CopyLabel(ZEngine::Application& app, const ZEngine::Label& source, bool plain)
    {
        auto label = std::make_unique<ZEngine::Label>(&app, source.GetFont(), 1.0f, plain);
        label->SetText(source.GetText());
        label->SetColour(source.GetColour());
        label->SetAnchor(source.GetAnchor());
        label->SetPosition(source.GetPosition());
        return label;
    }

    // The menu's buttons drawn by hand: each button's label at the position
    // the menu gave it and its outline as a line strip of five points from a
    // buffer written once, inside the list's scissor rectangle; with all
    // false only the buttons the list shows, under the panel's background
    // (its geometry written once) and heading.
    class HandDrawnButtons : public ZEngine::Task
    {
    public:
        HandDrawnButtons(ZEngine::Application& app, const App::Menu& menu, bool all)
        {
            if (!all)
            {
                const App::Panel& panel = *menu.GetPanel();
                m_Background = std::make_unique<App::PanelBackground>(app.GetRenderer());
                m_Background->SetColour(0.0f, 0.0f, 0.0f, 0.8f);
                m_Background->SetX(panel.GetX());
                m_Background->SetY(panel.GetY());
                m_Background->SetWidth(panel.GetWidth());
                m_Background->SetHeight(panel.GetHeight());
                m_Background->Update(ZUtil::TimeStep::Zero());
                const auto& heading = static_cast<const App::PanelHeading&>(*panel.GetContent().front());
                m_Heading = CopyLabel(app, *heading.GetLabelElement()->GetLabel(), false);
            }
            const ZUI::UIVerticalScrollContainer& scroll = *menu.GetScrollContainer();
            m_Scissor = {int32_t(scroll.GetX()), int32_t(scroll.GetY()), int32_t(scroll.GetWidth() + 1.0f),
                         int32_t(scroll.GetHeight() + 1.0f)};
            const float bottom = scroll.GetY(), top = scroll.GetY() + scroll.GetHeight() + 1.0f;
            ZRenderer::IRendererFactory* factory = app.GetRendererFactory();
            ZRenderer::IRenderer* renderer = app.GetRenderer();
            for (const auto& child : scroll.GetChildren())
            {
                const auto* button = static_cast<const App::PanelButton*>(child.get());
                if (!all && (button->GetY() > top || button->GetY() + button->GetHeight() < bottom))
                    continue;
                m_Labels.push_back(CopyLabel(app, *button->GetLabelElement()->GetLabel(), true));

                Outline outline;
                outline.vertices = factory->CreateFlatVertexBuffer<ZRenderer::VertexPos>(ZRenderer::BufferFlags::Static, 5, 1);
                const float x = button->GetX(), y = button->GetY(), w = button->GetWidth(), h = button->GetHeight();
                const b2Vec2 points[5] = {{x + 0.5f, y + h - 0.5f}, {x + w - 0.5f, y + h - 0.5f}, {x + w - 0.5f, y + 0.5f},
                                          {x + 0.5f, y + 0.5f}, {x + 0.5f, y + h - 0.5f}};
                const auto view = outline.vertices->LockAttributeWrite(ZRenderer::VertexFormat::Position2,
                                                                       ZRenderer::BufferAccess::Write);
                for (uint32_t i = 0; i < 5; ++i)
                    *static_cast<b2Vec2*>(view.At(i)) = points[i];
                outline.vertices->Unlock();
                outline.material = factory->CreateMaterial(false);
                static_cast<ZRenderer::IStandardMaterial*>(outline.material.get())
                    ->SetColour(ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 0.5f));
                outline.drawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::LineStrip,
                                                            ZRenderer::BufferRange(outline.vertices.get()),
                                                            ZRenderer::BufferRange(), outline.material.get());
                m_Outlines.push_back(std::move(outline));
            }
        }

        bool IsOpaque() const override { return false; }
        void OnAdded() override {}
        void OnRemoved() override {}
        void OnPaused() override {}
        void OnResumed() override {}
        bool Update(const ZUtil::TimeStep&) override { return true; }
        void Render(ZRenderer::IRenderer* renderer) override
        {
            if (m_Background)
                m_Background->Render(renderer);
            if (m_Heading)
                m_Heading->Draw(renderer);
            renderer->SetScissorEnabled(true);
            renderer->SetScissor(m_Scissor[0], m_Scissor[1], m_Scissor[2], m_Scissor[3]);
            for (size_t i = 0; i < m_Labels.size(); ++i)
            {
                renderer->Submit(m_Outlines[i].drawCall.get());
                m_Labels[i]->Draw(renderer);
            }
            renderer->SetScissorEnabled(false);
        }

        size_t GetCount() const { return m_Labels.size(); }

    private:
        struct Outline
        {
            std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>> vertices;
            std::unique_ptr<ZRenderer::IMaterial> material;
            std::unique_ptr<ZRenderer::IDrawCall> drawCall;
        };

        std::unique_ptr<App::PanelBackground> m_Background;
        std::unique_ptr<ZEngine::Label> m_Heading;
        std::array<int32_t, 4> m_Scissor{};
        std::vector<std::unique_ptr<ZEngine::Label>> m_Labels;
        std::vector<Outline> m_Outlines;
    };

    void BM_HandDrawnButtons(benchmark::State& state)
    {
        BenchApp& bench = BenchApp::Get();
        // Positions from the menu's own layout, mid-way down its list.
        std::shared_ptr<App::Menu> menu = MakeMenu(bench.App(), false);
        Show(bench, menu);
        bench.Scroll(-60.0f);
        for (int i = 0; i < 30; ++i)
            bench.Frame();
        auto hand = std::make_shared<HandDrawnButtons>(bench.App(), *menu, state.range(0) != 0);
        bench.App().GetTaskManager()->RemoveTask(menu);
        bench.App().GetTaskManager()->AddTaskFirst(hand);
        for (int i = 0; i < WarmUpFrames; ++i)
            bench.Frame();
        for (auto _ : state)
            bench.Frame();
        state.counters["buttons_drawn"] = double(hand->GetCount());
        bench.App().GetTaskManager()->RemoveTask(hand);
        bench.Frame();
    }
    BENCHMARK(BM_HandDrawnButtons)->Arg(1)->Arg(0)->ArgName("all")->Unit(benchmark::kMicrosecond);

    void PrintResults(const FenmoorBench::MeasuringReporter& measured)
    {
        FenmoorBench::PrintRatioTable(
            measured, {{"menu / its 200 buttons by hand", "BM_MenuGliding", "BM_HandDrawnButtons/all:1", 1.0, 1.25}});
        const auto menu = measured.Seconds("BM_MenuGliding");
        const auto picture = measured.Seconds("BM_HandDrawnButtons/all:0");
        if (menu && picture && *picture > 0.0)
            std::printf("  %-40s %6.2f  (no goal: the kit's layout of 200 buttons a frame)\n",
                        "menu / the same picture by hand", *menu / *picture);
        std::printf("\nHeap allocations per steady frame (goal: none without providers):\n");
        for (const char* run : {"BM_MenuGliding", "BM_MenuGlidingWithProviders"})
            if (const auto allocations = measured.Counter(run, "allocations_per_frame"))
                std::printf("  %-40s %8.2f\n", run, *allocations);
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintResults(reporter);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
