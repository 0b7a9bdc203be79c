#pragma once
// The panel kit's demonstration menu, shared by the program that shows it
// and by the tests that look at it: a program folder to run an application
// over (shaders, fonts and a project whose only level is empty, so nothing
// but the menu is drawn) and the menu itself.
#include "ZEngine/Task.h"
#include "ZUtil/Colour.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZEngine
{
    class Application;
}

namespace ZRenderer
{
    class IDrawCall;
    class IMaterial;
    template <class T>
    class FlatVertexBuffer;
    struct VertexPos;
}

namespace App
{
    class Menu;
    class PanelButton;
    class PanelTextBlock;
}

namespace KitDemo
{
    // Media/Shaders and Media/Font (links into the build's data set; no
    // fonts when withFonts is false), and Media/project.pgame with one empty
    // level, written into folder.
    void WriteProgramFolder(const std::filesystem::path& folder, bool withFonts = true);

    struct DemoMenu
    {
        std::shared_ptr<App::Menu> menu;
        // "Item 1" to "Item 30" in the scrolling list; every fifth has no
        // action (grey).
        std::vector<std::shared_ptr<App::PanelButton>> items;
        std::shared_ptr<App::PanelTextBlock> text;
        // Below the list: slides the menu out to the left and removes it.
        std::shared_ptr<App::PanelButton> close;
        // Which items' actions ran, in order (1-based).
        std::shared_ptr<std::vector<int>> clicked;
    };

    constexpr int DemoItemCount = 30;

    // The menu "Menu kit": heading, the 30 scrolling items, a text block and
    // the fixed Close button. onClosed runs once the menu has slid out and
    // left the task list.
    DemoMenu BuildDemoMenu(ZEngine::Application* application, float scale, std::function<void()> onClosed = nullptr);

    // A rectangle of one colour over the whole screen, so that the panel's
    // translucency shows: added first in the task list before the menu, it
    // is drawn over the level and under the menu.
    class Backdrop : public ZEngine::Task
    {
    public:
        Backdrop(ZEngine::Application& application, const ZUtil::Colour<float>& colour);
        ~Backdrop() override;

        bool IsOpaque() const override { return false; }
        void OnAdded() override {}
        void OnRemoved() override {}
        void OnPaused() override {}
        void OnResumed() override {}
        bool Update(const ZUtil::TimeStep&) override { return false; }
        void Render(ZRenderer::IRenderer* renderer) override;

    private:
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>> m_Quad;
        std::unique_ptr<ZRenderer::IMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
    };

    // Adds the menu first in the task list (drawn on top, stopping the level
    // below from updating) and slides it in from the right.
    void Show(ZEngine::Application* application, const std::shared_ptr<App::Menu>& menu);
}
