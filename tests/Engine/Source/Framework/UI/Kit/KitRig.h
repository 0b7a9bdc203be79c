#pragma once
// The panel kit as a program runs it: a real application on a window of the
// test's size, over a program folder whose project shows an empty level (the
// demonstration program's, KitDemo), stepped at 1/60 s with pointers and the
// wheel delivered through Application's input entry points, and the frame
// read back from the window.
#include "MenuDemo.h"

#include "GLTestContext.h"
#include "TestFolders.h"
#include "ZEngine/Application.h"
#include "ZEngine/TaskManager.h"
#include "ZUI/StandardUIElement.h"
#include "ZUtil/Colour.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KitTest
{
    using Rgba = ZUtil::Colour<unsigned char>;

    inline const ZUtil::TimeStep& FrameStep()
    {
        static const ZUtil::TimeStep step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
        return step;
    }

    class KitRig
    {
    public:
        explicit KitRig(unsigned width = 640, unsigned height = 480, bool withFonts = true)
            : m_Width(width), m_Height(height), m_WithFonts(withFonts)
        {
        }

        ~KitRig()
        {
            if (m_App)
                m_App->Shutdown();
            m_App.reset();
            m_GL.reset();
        }

        KitRig(const KitRig&) = delete;
        KitRig& operator=(const KitRig&) = delete;

        // False without a display (the test should skip).
        bool Start()
        {
            if (!FenmoorTest::GLTestContext::DisplayAvailable())
                return false;
            const std::filesystem::path program = FenmoorTest::MakeTempDir("program");
            KitDemo::WriteProgramFolder(program, m_WithFonts);
            const std::filesystem::path data = FenmoorTest::MakeTempDir("data");
            m_GL = std::make_unique<FenmoorTest::GLTestContext>(m_Width, m_Height);
            m_App = std::make_unique<ZEngine::Application>();
            const std::wstring dataDir = ZUtil::FromUtf8(data.string());
            m_App->Initialise(0, float(m_Width), float(m_Height), 1.0f, "Linux", ZUtil::FromUtf8(program.string()),
                              dataDir, dataDir, {"en"}, ",desktop,keyboard", false);
            m_App->Start();
            return true;
        }

        ZEngine::Application& App() { return *m_App; }
        ZEngine::Application* AppPointer() { return m_App.get(); }
        ZEngine::TaskManager& Tasks() { return *m_App->GetTaskManager(); }
        FenmoorTest::GLTestContext& GL() { return *m_GL; }
        float Width() const { return float(m_Width); }
        float Height() const { return float(m_Height); }

        // One frame: update at 1/60 s, then draw into the back buffer.
        void Frame()
        {
            ++m_Frames;
            m_App->Update(FrameStep());
            m_App->Render();
        }
        void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                Frame();
        }

        // The mouse's left button at (x, y) in screen units with y up, as the
        // window would report it, at the time of the next frame.
        void Press(float x, float y) { m_App->OnPointerPressed(1, 1, x, m_Height - y, Time()); }
        void Move(float x, float y) { m_App->OnPointerMoved(1, 1, x, m_Height - y, Time()); }
        void Release(float x, float y) { m_App->OnPointerReleased(1, 1, x, m_Height - y, Time()); }
        void Cancel(float x, float y) { m_App->OnPointerCancelled(1, 1, x, m_Height - y, Time()); }
        void Scroll(float delta) { m_App->OnPointerScrolled(delta, Time()); }

        // A pixel of the frame drawn last, y from the bottom.
        Rgba Pixel(int x, int y) const
        {
            const auto p = m_GL->ReadPixels(x, y, 1, 1);
            return Rgba(p[0], p[1], p[2], p[3]);
        }

    private:
        float Time() const { return float(m_Frames) / 60.0f; }

        unsigned m_Width;
        unsigned m_Height;
        bool m_WithFonts;
        int m_Frames = 0;
        std::unique_ptr<FenmoorTest::GLTestContext> m_GL;
        std::unique_ptr<ZEngine::Application> m_App;
    };

    // An element of the test's size that writes what reaches it, for trees
    // the tests build themselves.
    class Probe : public ZUI::StandardUIElement
    {
    public:
        Probe(float width, float height) : m_DesiredWidth(width), m_DesiredHeight(height) {}

        void Update(const ZUtil::TimeStep& step) override
        {
            updates.push_back(step.GetDelta());
        }
        void Render(ZRenderer::IRenderer*) override { ++renders; }
        void GetDesiredSize(float& width, float& height) const override
        {
            width = m_DesiredWidth;
            height = m_DesiredHeight;
        }
        void OnPointerDown(float x, float y, bool& handled) override
        {
            events.push_back("down");
            StandardUIElement::OnPointerDown(x, y, handled);
        }
        void OnPointerUp(float x, float y, bool& handled) override
        {
            events.push_back("up");
            StandardUIElement::OnPointerUp(x, y, handled);
        }
        void OnPointerCancel(float x, float y, bool& handled) override
        {
            events.push_back("cancel");
            StandardUIElement::OnPointerCancel(x, y, handled);
        }
        void OnPointerMove(float x, float y, bool& handled) override
        {
            events.push_back("move");
            lastX = x;
            lastY = y;
            StandardUIElement::OnPointerMove(x, y, handled);
        }
        void OnScroll(float delta, bool& handled) override
        {
            events.push_back("scroll " + std::to_string(int(delta)));
            StandardUIElement::OnScroll(delta, handled);
        }
        bool OnPress(float, float) override { return claimPress; }
        bool OnClick(float, float) override
        {
            ++clicks;
            return true;
        }

        bool claimPress = true;
        std::vector<std::string> events;
        std::vector<float> updates;
        int renders = 0;
        int clicks = 0;
        float lastX = 0, lastY = 0;

    private:
        float m_DesiredWidth;
        float m_DesiredHeight;
    };

    // The menu tests' fixture: a 640 x 480 rig (the test skipped without a
    // display) and the demonstration menu, let go before the rig that holds
    // its application.
    class MenuFixture : public testing::Test
    {
    protected:
        void SetUp() override
        {
            rig = std::make_unique<KitRig>(640, 480);
            if (!rig->Start())
                GTEST_SKIP() << "no X display";
        }
        void TearDown() override
        {
            demo = KitDemo::DemoMenu();
            rig.reset();
        }

        std::unique_ptr<KitRig> rig;
        KitDemo::DemoMenu demo;
    };
}
