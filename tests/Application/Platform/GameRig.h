#pragma once
// A running game without its main routine: a platform session with the
// settings store in a fresh data folder, a real window from the settings, and
// a started application over it, with observers and a task that record what
// reaches the engine.
#include "Platform/PlatformSession.h"
#include "ZEngine/Input/KeyboardObserver.h"
#include "ZEngine/Input/PointerObserver.h"
#include "ZEngine/Task.h"
#include "ZUtil/TimeStep.h"

#include <box2d/b2_math.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace GameTest
{
    // Settings of a small window that any display can show.
    Fenmoor::Platform::WindowSettings SmallWindow(uint32_t width = 320, uint32_t height = 240);

    // "pressed 97", "released 97".
    struct KeyRecorder : ZEngine::KeyboardObserver
    {
        explicit KeyRecorder(ZEngine::KeyboardObserverRegistry* registry) : KeyboardObserver(registry) {}
        void Update(const ZUtil::TimeStep&) override {}
        void OnKeyPressed(int32_t code, float) override { events.push_back("pressed " + std::to_string(code)); }
        void OnKeyReleased(int32_t code, float) override { events.push_back("released " + std::to_string(code)); }
        std::vector<std::string> events;
    };

    // "<phase> kind <kind> at <x>,<y>" in the engine's coordinates (y up).
    struct PointerRecorder : ZEngine::PointerObserver
    {
        explicit PointerRecorder(ZEngine::PointerObserverRegistry* registry) : PointerObserver(registry) {}
        void PostUpdate(const ZUtil::TimeStep&) override {}
        void OnPointerEvent(int slot, int phase, int kind, const b2Vec2& position, float time) override;
        void OnScroll(float delta, float) override { events.push_back("scroll " + std::to_string(int(delta))); }
        std::vector<std::string> events;
    };

    // The steps of the updates it took part in.
    struct StepRecorder : ZEngine::Task
    {
        bool IsOpaque() const override { return false; }
        void OnAdded() override {}
        void OnRemoved() override {}
        void OnPaused() override {}
        void OnResumed() override {}
        bool Update(const ZUtil::TimeStep& step) override
        {
            steps.push_back(step);
            return false;
        }
        void Render(ZRenderer::IRenderer*) override {}
        std::vector<ZUtil::TimeStep> steps;
    };

    class GameRig
    {
    public:
        // Opens the store (loading whatever it holds over settings), the
        // window, and the application, which is started. With
        // proveStoresAhead, the application's stores are proven before the
        // window opens, as the main routine does.
        explicit GameRig(const Fenmoor::Platform::WindowSettings& settings = SmallWindow(),
                         bool proveStoresAhead = false);
        ~GameRig();

        Fenmoor::Platform::PlatformSession& Session() { return m_Session; }
        ZEngine::Application& App() { return *m_Session.Application(); }
        sf::RenderWindow& Window() { return m_Session.GetWindow()->GetWindow(); }
        const std::filesystem::path& DataFolder() const { return m_DataFolder; }

        // The row the store holds, read after the store was closed and
        // opened again ("none" without one): "w h fullscreen border aa vsync".
        std::string StoredRow();

    private:
        std::filesystem::path m_DataFolder;
        Fenmoor::Platform::PlatformSession m_Session;
    };

    std::string Describe(const Fenmoor::Platform::WindowSettings& settings);
}
