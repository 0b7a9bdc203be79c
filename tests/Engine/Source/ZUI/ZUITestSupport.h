#pragma once
// What the element-tree tests share: an element that records what reaches
// it (in a log shared by a tree) and answers its hooks as told, and the real
// OpenGL back end for the elements that draw.
#include "../ZEngine/Text/TextGLRig.h"
#include "TestFolders.h"
#include "ZEngine/Text/Font.h"
#include "ZUI/StandardUIElement.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZUITest
{
    using Log = std::vector<std::string>;

    inline const ZUtil::TimeStep& Frame()
    {
        static const ZUtil::TimeStep step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
        return step;
    }

    // A leaf that wants a fixed desired size and writes "<name>.<event>" for
    // what reaches it. Its hooks answer the flags below; its hit test is the
    // standard one.
    class Recorder : public ZUI::StandardUIElement
    {
    public:
        Recorder(std::string name, Log& log, float width = 0.0f, float height = 0.0f)
            : desiredWidth(width), desiredHeight(height), m_Name(std::move(name)), m_Log(log)
        {
        }

        void Update(const ZUtil::TimeStep&) override { Write("update"); }
        void Render(ZRenderer::IRenderer* renderer) override
        {
            Write("render");
            if (onRender)
                onRender(renderer);
        }
        void GetDesiredSize(float& width, float& height) const override
        {
            width = desiredWidth;
            height = desiredHeight;
        }
        void SetX(float x) override
        {
            StandardUIElement::SetX(x);
            Write("x");
        }
        void SetY(float y) override
        {
            StandardUIElement::SetY(y);
            Write("y");
        }
        void SetWidth(float w) override
        {
            StandardUIElement::SetWidth(w);
            Write("w");
        }
        void SetHeight(float h) override
        {
            StandardUIElement::SetHeight(h);
            Write("h");
        }
        void OnPointerDown(float x, float y, bool& handled) override
        {
            Write("down");
            StandardUIElement::OnPointerDown(x, y, handled);
        }
        void OnPointerUp(float x, float y, bool& handled) override
        {
            Write("up");
            StandardUIElement::OnPointerUp(x, y, handled);
        }
        void OnPointerCancel(float x, float y, bool& handled) override
        {
            Write("cancel");
            StandardUIElement::OnPointerCancel(x, y, handled);
        }
        void OnPointerMove(float x, float y, bool& handled) override
        {
            Write("move");
            StandardUIElement::OnPointerMove(x, y, handled);
        }
        void OnScroll(float delta, bool& handled) override
        {
            Write("scroll");
            StandardUIElement::OnScroll(delta, handled);
        }

        bool OnPress(float, float) override { return Hook("press", claimPress); }
        bool OnRelease(float, float) override { return Hook("release", false); }
        bool OnPressCancel(float, float) override { return Hook("pressCancel", false); }
        bool OnClick(float, float) override
        {
            const bool answer = Hook("click", false);
            if (onClick)
                onClick();
            return answer;
        }
        bool OnHoverEnter(float, float) override { return Hook("hoverEnter", claimHover); }
        bool OnHoverLeave(float, float) override { return Hook("hoverLeave", false); }

        float desiredWidth;
        float desiredHeight;
        bool claimPress = false;
        bool claimHover = false;
        std::function<void()> onClick;
        std::function<void(ZRenderer::IRenderer*)> onRender;

    private:
        void Write(const std::string& event) { m_Log.push_back(m_Name + "." + event); }
        bool Hook(const std::string& event, bool answer)
        {
            Write(event);
            return answer;
        }

        std::string m_Name;
        Log& m_Log;
    };

    // Entries of the log that end in ".<event>", in order.
    inline Log Events(const Log& log, const std::string& event)
    {
        Log out;
        const std::string suffix = "." + event;
        for (const std::string& entry : log)
            if (entry.size() > suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(entry);
        return out;
    }

    // The text tests' OpenGL back end (renderer with a pixel projection, y
    // up, and the glyph atlas) on a window large enough for the elements,
    // with the build's monospace font at any size.
    class GLRig : public TextTest::GLRig
    {
    public:
        explicit GLRig(unsigned width = 256, unsigned height = 128) : TextTest::GLRig(width, height) {}

        std::shared_ptr<ZEngine::Font> Font(int pixelSize)
        {
            const std::filesystem::path file = FenmoorTest::BuildMediaDir() / "Font" / "VeraMono.ttf";
            return ZEngine::Font::Get(this, ZUtil::FromUtf8(file.string()), pixelSize);
        }
    };
}
