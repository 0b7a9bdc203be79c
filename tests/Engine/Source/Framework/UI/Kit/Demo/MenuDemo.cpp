#include "MenuDemo.h"

#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/UI/Kit/Menu.h"
#include "Framework/UI/Kit/PanelButton.h"
#include "Framework/UI/Kit/PanelTextBlock.h"
#include "ZEngine/Application.h"
#include "ZEngine/TaskManager.h"

namespace DB = Fenmoor::DataBuilder;

namespace KitDemo
{
    namespace
    {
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
        std::filesystem::create_directory_symlink(built / "Shaders", media / "Shaders");
        if (withFonts)
            std::filesystem::create_directory_symlink(built / "Font", media / "Font");

        DB::ProjectRecord project;
        project.id = ProjectId;
        project.properties = {{"startLevel", std::to_string(LevelId)}};
        DB::LevelEntryRecord entry;
        entry.id = LevelId;
        entry.levelFile = LevelFile;
        project.levels.push_back(entry);
        DB::WriteProjectFile(media / "project.pgame", project);

        DB::LevelFileRecord level;
        DB::LayoutRecord layout;
        layout.id = LayoutId;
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
                const std::shared_ptr<App::Menu> menu = weak.lock();
                if (!menu)
                    return;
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

    void Show(ZEngine::Application* application, const std::shared_ptr<App::Menu>& menu)
    {
        application->GetTaskManager()->AddTaskFirst(menu);
        menu->StartEnterFromRight(nullptr);
    }
}
