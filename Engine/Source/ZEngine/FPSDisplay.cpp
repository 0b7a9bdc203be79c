/*
 * Counts frames as a task and, once at least a second of real time has built up, turns the count
 * into a rate shown in a stroked text block in the bottom-right corner, coloured by how smooth the
 * frames were. As a state listener it rebuilds that block for each new screen size; the
 * constructor builds the first one, so the block exists before Update or Render run.
 */
#include "ZEngine/FPSDisplay.h"

#include "ZEngine/Application.h"
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZRenderer/IRenderer.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <boost/format.hpp>

#include <algorithm>

namespace ZEngine
{
    namespace
    {
        // Two frames at 60 frames per second, as a float.
        constexpr float LongestSmoothFrame = 0.033333335f;
    }

    // The application is dereferenced at once, so it must not be null.
    FPSDisplay::FPSDisplay(Application* application)
        : ApplicationStateChangeListener(application, 0), m_Application(application)
    {
        OnScreenResized(application->GetScreenSize());
    }

    FPSDisplay::~FPSDisplay() = default;

    // Restarting the counts makes the first figure cover only frames since the task was added.
    void FPSDisplay::OnAdded()
    {
        m_Frames = 0;
        m_Accumulated = 0.0f;
        m_Longest = 0.0f;
    }

    bool FPSDisplay::Update(const ZUtil::TimeStep& step)
    {
        const float frameTime = step.GetRealDelta();
        ++m_Frames;
        m_Accumulated += frameTime;
        m_Longest = std::max(m_Longest, frameTime);
        // Sixty frames of about 16.7 ms reach one second and give a rate of about 60.
        if (m_Accumulated >= 1.0f)
            Refresh();
        return false;
    }

    void FPSDisplay::Refresh()
    {
        // m_Accumulated is at least 1 here, so the divisor is never zero.
        const float fps = static_cast<float>(m_Frames) / m_Accumulated;
        std::string text;
        if (m_Detailed)
            text = (boost::format("%0.0f x %0.0f (%0.1fx)\nReal FPS: %0.2f\nMax DT: %03.2f%s") % m_Width % m_Height %
                    m_Application->GetUIScale() % fps % (m_Longest * 1000.0f) % "")
                       .str();
        else
            text = (boost::format("%0.2f%s") % fps % "").str();
        m_TextBlock->SetText(text);

        // A single frame longer than two 60 Hz frames turns the text red even when the average is
        // high: 59 fps with one 40 ms frame shows red.
        if (fps < 50.0f || m_Longest > LongestSmoothFrame)
            m_TextBlock->SetColour(1.0f, 0.0f, 0.0f, 1.0f);
        else if (fps < 58.0f)
            m_TextBlock->SetColour(1.0f, 1.0f, 0.0f, 1.0f);
        else
            m_TextBlock->SetColour(0.0f, 1.0f, 0.0f, 1.0f);

        m_Frames = 0;
        m_Accumulated = 0.0f;
        m_Longest = 0.0f;
    }

    void FPSDisplay::Render(ZRenderer::IRenderer* renderer)
    {
        // While hidden it still counts, since Update does not look at visibility.
        if (!m_Visible)
            return;
        m_TextBlock->Draw(renderer);
        renderer->Flush();
    }

    void FPSDisplay::OnScreenResized(const b2Vec2& /*size*/)
    {
        const float s = m_Application->GetUIScale();
        // At UI scale 1.5 the font is 13 pixels, the product truncated.
        const int pixelSize = static_cast<int>(s * 9.0f);
        const std::filesystem::path file = m_Application->GetResourceDirectory() / "Media" / "Font" / "VeraMono.ttf";
        auto font = Font::Get(m_Application, ZUtil::FromUtf8(file.string()), pixelSize);

        const b2Vec2 screen = m_Application->GetScreenSize();
        m_Width = screen.x;
        m_Height = screen.y;

        m_TextBlock = std::make_unique<TextBlock>(m_Application, font, 1.0f);
        m_TextBlock->BeginUpdate();
        // Engine coordinates have y up: this is the bottom-right corner, inset
        // by s pixels, with the block's right and bottom edges on it.
        m_TextBlock->SetPositionXY(m_Width - s, s);
        m_TextBlock->SetMaxWidth(m_Width);
        m_TextBlock->SetAnchor(1.0f, 0.0f);
        m_TextBlock->SetAlignment(1.0f);
        m_TextBlock->SetText("0");
        m_TextBlock->SetStrokeEnabled(true);
        m_TextBlock->SetStrokeRadius(1.0f);
        m_TextBlock->SetStrokeColour(0.0f, 0.0f, 0.0f, 1.0f);
        m_TextBlock->EndUpdate();
    }
}
