#pragma once
// What the application's tests share: an event log, tasks and listeners that
// write to it, the framework hooks as the tests set them, and a real
// application on a real OpenGL window.
#include "GLTestContext.h"
#include "ZEngine/Application.h"
#include "ZEngine/ApplicationStateChangeListener.h"
#include "ZEngine/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace AppTest
{
    using EventLog = std::vector<std::string>;

    // The framework hooks of this test program call these when set; each
    // test starts with all three empty.
    struct FrameworkHooks
    {
        std::function<void(ZEngine::Application*)> initialise;
        std::function<void(ZEngine::Application*, const ZUtil::TimeStep&)> update;
        std::function<void(ZEngine::Application*)> shutdown;
    };
    FrameworkHooks& Hooks();

    // Writes "<name>.<event>" for every call. Update answers pauseAfter;
    // IsOpaque answers opaque. onUpdate, when set, runs inside Update.
    class RecordingTask : public ZEngine::Task
    {
    public:
        RecordingTask(std::string name, EventLog& log) : m_Name(std::move(name)), m_Log(log) {}
        ~RecordingTask() override
        {
            if (onDestroyed)
                onDestroyed();
        }

        bool IsOpaque() const override { return opaque; }
        void OnAdded() override { Write("added"); }
        void OnRemoved() override { Write("removed"); }
        void OnPaused() override { Write("paused"); }
        void OnResumed() override { Write("resumed"); }
        bool Update(const ZUtil::TimeStep&) override
        {
            Write(IsPaused() ? "update(paused)" : "update");
            if (onUpdate)
                onUpdate();
            return pauseAfter;
        }
        void Render(ZRenderer::IRenderer* renderer) override
        {
            Write("render");
            if (onRender)
                onRender(renderer);
        }

        bool pauseAfter = false;
        bool opaque = false;
        std::function<void()> onUpdate;
        std::function<void(ZRenderer::IRenderer*)> onRender;
        std::function<void()> onDestroyed;

    private:
        void Write(const std::string& event) { m_Log.push_back(m_Name + "." + event); }

        std::string m_Name;
        EventLog& m_Log;
    };

    // Writes "<name>.<notification>" for every notification.
    class RecordingListener : public ZEngine::ApplicationStateChangeListener
    {
    public:
        RecordingListener(ZEngine::Application* application, int32_t order, std::string name, EventLog& log)
            : ApplicationStateChangeListener(application, order), m_Name(std::move(name)), m_Log(log)
        {
        }

        void OnApplicationInitialised() override { Write("initialised"); }
        void OnApplicationStart() override { Write("start"); }
        void OnApplicationStop() override { Write("stop"); }
        void OnApplicationShutdown() override { Write("shutdown"); }
        void OnContextRecreated() override { Write("context"); }
        void OnScreenResized(const b2Vec2& size) override
        {
            Write("resized(" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ")");
            if (onResized)
                onResized();
        }

        std::function<void()> onResized;

    private:
        void Write(const std::string& event) { m_Log.push_back(m_Name + "." + event); }

        std::string m_Name;
        EventLog& m_Log;
    };

    struct InitialiseOptions
    {
        std::vector<std::string> languages{"de", "en"};
        std::string platformTags = ",desktop,keyboard";
        bool lowFidelity = false;
    };

    // A window of the given size with a current context and an application
    // over it, initialised with the build tree's demo data as the program
    // folder and fresh temporary data and documents folders. The application
    // is shut down (when it was initialised) and deleted before the window.
    class AppRig
    {
    public:
        explicit AppRig(unsigned width = 320, unsigned height = 240);
        ~AppRig();

        void Initialise(const InitialiseOptions& options = InitialiseOptions());
        void Shutdown();
        void DestroyApplication();

        // Update with a frame of the given length, then render.
        void Frame(float seconds = 1.0f / 60.0f);

        ZEngine::Application& App() { return *m_App; }
        FenmoorTest::GLTestContext& GL() { return m_GL; }
        const std::wstring& DataDir() const { return m_DataDir; }

    private:
        FenmoorTest::GLTestContext m_GL;
        std::unique_ptr<ZEngine::Application> m_App;
        std::wstring m_DataDir;
        bool m_Live = false;
    };
}
