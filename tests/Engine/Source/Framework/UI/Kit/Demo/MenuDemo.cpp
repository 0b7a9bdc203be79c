/*
 * Sets up the panel kit's demonstration: a program folder for an application to run over, the
 * demonstration menu, a full-screen backdrop task and a helper that shows a menu.
 * WriteProgramFolder writes one project file and one level file whose records refer to each other
 * through the fixed ids below. BuildDemoMenu returns the menu together with handles to its buttons
 * and text, plus a shared list that each item's action appends to. Backdrop builds a coloured
 * quad, a material and a draw call once, then submits that draw call on each Render.
 */
#include "MenuDemo.h"

#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/UI/Kit/Menu.h"
#include "Framework/UI/Kit/PanelButton.h"
#include "Framework/UI/Kit/PanelTextBlock.h"
#include "ZEngine/Application.h"
#include "ZEngine/TaskManager.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IMaterial.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"

namespace DB = Fenmoor::DataBuilder;

namespace KitDemo
{
    namespace
    {
        // The ids link the records: startLevel names LevelId, the layout's mainCamera names
        // CameraId, the layer points at LayoutId and the camera at LayerId.
        constexpr uint64_t ProjectId = 1;
        constexpr uint64_t LevelId = 10;
        constexpr uint64_t LayoutId = 100;
        constexpr uint64_t LayerId = 101;
        constexpr uint64_t CameraId = 900;
        const char* const LevelFile = "Menu.plevel";
    }

    void WriteProgramFolder(const std::filesystem::path& folder, bool withFonts)
    {
        const std::filesystem::path media = folder / "Media";
        const std::filesystem::path built = std::filesystem::path(FENMOOR_BINARY_DIR) / "Media";
        std::filesystem::create_directories(media / "Levels");
        // create_directory_symlink throws if the link already exists, so the folder must not
        // already hold Shaders or Font.
        std::filesystem::create_directory_symlink(built / "Shaders", media / "Shaders");
        if (withFonts)
            std::filesystem::create_directory_symlink(built / "Font", media / "Font");

        DB::ProjectRecord project;
        project.id = ProjectId;
        // Stored as a decimal string, for example "10", matching entry.id.
        project.properties = {{"startLevel", std::to_string(LevelId)}};
        DB::LevelEntryRecord entry;
        entry.id = LevelId;
        entry.levelFile = LevelFile;
        project.levels.push_back(entry);
        DB::WriteProjectFile(media / "project.pgame", project);

        DB::LevelFileRecord level;
        DB::LayoutRecord layout;
        layout.id = LayoutId;
        // Names the camera instance written below by its id, "900".
        layout.properties = {{"name", "Menu"}, {"mainCamera", std::to_string(CameraId)}};
        layout.levelFile = LevelFile;
        level.layouts.push_back(layout);
        DB::LayerRecord layer;
        layer.id = LayerId;
        layer.layoutId = LayoutId;
        level.layers.push_back(layer);
        // A camera (object type 4) with nothing to look at.
        DB::InstanceRecord camera;
        camera.object.id = CameraId;
        camera.object.typeId = 4;
        camera.object.properties = {{"name", "Camera"}, {"x", "0"}, {"y", "0"}};
        camera.layerId = LayerId;
        level.instances.push_back(camera);
        DB::WriteLevelFileTo(media / "Levels" / LevelFile, level);
    }

    DemoMenu BuildDemoMenu(ZEngine::Application* application, float scale, std::function<void()> onClosed)
    {
        DemoMenu demo;
        demo.menu = std::make_shared<App::Menu>(application, "Menu kit", scale);
        demo.clicked = std::make_shared<std::vector<int>>();
        for (int i = 1; i <= DemoItemCount; ++i)
        {
            App::PanelButton::ClickAction action;
            // Items 5, 10, 15, 20, 25 and 30 keep an empty action; the rest share ownership of the
            // click list, so it outlives any copy of DemoMenu.
            if (i % 5 != 0)
                action = [clicked = demo.clicked, i] { clicked->push_back(i); };
            demo.items.push_back(demo.menu->AddButton("Item " + std::to_string(i), std::move(action), true));
        }
        demo.text = demo.menu->AddTextBlock(
            "Drag the list or turn the wheel to scroll it. Grey items have no action; Close slides the menu out.",
            false);
        // Weak: the menu holds this action through its button.
        std::weak_ptr<App::Menu> weak = demo.menu;
        demo.close = demo.menu->AddButton(
            "Close",
            [application, weak, onClosed] {
                // Once the menu is gone, pressing Close does nothing.
                const std::shared_ptr<App::Menu> menu = weak.lock();
                if (!menu)
                    return;
                // Locked again when the slide ends, so the task is only removed while the menu
                // still exists; onClosed runs either way.
                menu->StartExitToLeft([application, weak, onClosed] {
                    if (const std::shared_ptr<App::Menu> closing = weak.lock())
                        application->GetTaskManager()->RemoveTask(closing);
                    if (onClosed)
                        onClosed();
                });
            },
            false);
        return demo;
    }

    Backdrop::Backdrop(ZEngine::Application& application, const ZUtil::Colour<float>& colour)
    {
        ZRenderer::IRendererFactory* factory = application.GetRendererFactory();
        // Static buffer of four vertices, one per screen corner.
        m_Quad = factory->CreateFlatVertexBuffer<ZRenderer::VertexPos>(ZRenderer::BufferFlags::Static, 4, 1);
        m_Material = factory->CreateMaterial(false);
        // Only a standard material takes the colour; any other material keeps its default.
        if (auto* material = dynamic_cast<ZRenderer::IStandardMaterial*>(m_Material.get()))
            material->SetColour(colour);
        const b2Vec2 s = application.GetScreenSize();
        // Corner order bottom-left, bottom-right, top-left, top-right, as the quad primitive reads
        // them.
        const b2Vec2 corners[4] = {{0, 0}, {s.x, 0}, {0, s.y}, {s.x, s.y}};
        const auto view = m_Quad->LockAttributeWrite(ZRenderer::VertexFormat::Position2, ZRenderer::BufferAccess::Write);
        // Bounded by the view's count too, so a shorter view is not overrun.
        for (uint32_t i = 0; i < 4 && i < view.GetCount(); ++i)
            *static_cast<b2Vec2*>(view.At(i)) = corners[i];
        // Unlocked before the draw call is built over the buffer.
        m_Quad->Unlock();
        m_DrawCall = application.GetRenderer()->CreateDrawCall(
            ZRenderer::PrimitiveType::Quads, ZRenderer::BufferRange(m_Quad.get()), ZRenderer::BufferRange(), m_Material.get());
    }

    Backdrop::~Backdrop() = default;

    void Backdrop::Render(ZRenderer::IRenderer* renderer) { renderer->Submit(m_DrawCall.get()); }

    void Show(ZEngine::Application* application, const std::shared_ptr<App::Menu>& menu)
    {
        // Added before the slide starts; the slide is given no completion callback.
        application->GetTaskManager()->AddTaskFirst(menu);
        menu->StartEnterFromRight(nullptr);
    }
}
