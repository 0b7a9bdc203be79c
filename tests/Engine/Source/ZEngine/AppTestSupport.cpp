/*
 * Holds the shared test support. One set of framework hooks serves the whole process, and a gtest
 * listener empties it before and after each test. The framework entry points the application calls
 * forward to those hooks when they are set. The rig initialises a real application over a GL test
 * context, drives its frames, and shuts it down before destroying it.
 */
#include "AppTestSupport.h"

#include "Framework/FrameworkHooks.h"
#include "TestFolders.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <gtest/gtest.h>

namespace AppTest
{
    FrameworkHooks& Hooks()
    {
        // A function-local static: one instance per process, built on first use, so the hooks
        // exist before any test body or listener touches them.
        static FrameworkHooks hooks;
        return hooks;
    }

    namespace
    {
        // Hooks capture the locals of the test that set them: every test
        // starts and ends with none, whatever ran before it in this process.
        class HookReset : public testing::EmptyTestEventListener
        {
            void OnTestStart(const testing::TestInfo&) override { Hooks() = FrameworkHooks(); }
            void OnTestEnd(const testing::TestInfo&) override { Hooks() = FrameworkHooks(); }
        };

        // Runs during static initialisation, so the listener is installed before the first test
        // starts; gtest takes ownership of the listener passed to Append.
        [[maybe_unused]] const bool hookResetInstalled = [] {
            testing::UnitTest::GetInstance()->listeners().Append(new HookReset);
            return true;
        }();
    }

    AppRig::AppRig(unsigned width, unsigned height)
        : m_GL(width, height), m_App(std::make_unique<ZEngine::Application>())
    {
    }

    AppRig::~AppRig()
    {
        // Shutdown only acts after Initialise, so a test may shut down early and this stays
        // harmless; the application goes before m_GL, whose context it still uses.
        Shutdown();
        DestroyApplication();
    }

    void AppRig::Initialise(const InitialiseOptions& options)
    {
        const std::wstring program = ZUtil::FromUtf8(FenmoorTest::BuildMediaDir().parent_path().string());
        m_DataDir = ZUtil::FromUtf8(FenmoorTest::MakeTempDir("data").string());
        const std::wstring documents = ZUtil::FromUtf8(FenmoorTest::MakeTempDir("documents").string());
        // Set before calling Initialise, so an Initialise that throws partway is still shut down
        // by the destructor.
        m_Live = true;
        m_App->Initialise(0, float(m_GL.Width()), float(m_GL.Height()), 1.0f, "Linux", program, m_DataDir, documents,
                          options.languages, options.platformTags, options.lowFidelity);
    }

    void AppRig::Shutdown()
    {
        // m_App is null once DestroyApplication ran.
        if (m_Live && m_App)
            m_App->Shutdown();
        m_Live = false;
    }

    void AppRig::DestroyApplication() { m_App.reset(); }

    void AppRig::Frame(float seconds)
    {
        m_App->Update(ZUtil::TimeStep(seconds, 1, seconds, 1.0f));
        m_App->Render();
    }
}

namespace App
{
    void InitialiseFramework(ZEngine::Application* application)
    {
        if (AppTest::Hooks().initialise)
            AppTest::Hooks().initialise(application);
    }

    void UpdateFramework(ZEngine::Application* application, const ZUtil::TimeStep& step)
    {
        if (AppTest::Hooks().update)
            AppTest::Hooks().update(application, step);
    }

    void ShutdownFramework(ZEngine::Application* application)
    {
        if (AppTest::Hooks().shutdown)
            AppTest::Hooks().shutdown(application);
    }
}
