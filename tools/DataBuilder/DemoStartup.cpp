/*
 * Builds the start-up level: StartupScreen lays out one layout whose SimpleStartupBehaviour moves
 * on to the menu level, with its layer, camera, backdrop and the game's name in the title font.
 * Each DemoStartupLevel overload then adds the Loading text, either by the string key LOADING or
 * as fixed words with an optional face. DemoStartupStrings returns that same LOADING string so the
 * project's tables can resolve the key.
 */
#include "DataBuilder/DemoStartup.h"

#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoMenu.h"
#include "DataBuilder/DemoTitle.h"

#include <string>
#include <utility>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        constexpr uint64_t MainLayoutId = 10, LayerId = 100, CameraId = 900, BackdropId = 950;
        // The German literal is split after the escape so that the following "dt" is not read as
        // more hex digits of it.
        const DemoString LoadingString{"LOADING", "Loading ...", "L\xC3\xA4" "dt ..."};
        // Sixty units under the game's name, which sits at y 20.
        constexpr float LoadingX = 0.0f, LoadingY = -40.0f;

        // The screen up to its Loading text.
        LevelFileRecord StartupScreen()
        {
            LevelFileRecord level;
            LayoutRecord main;
            main.id = MainLayoutId;
            main.levelFile = "Startup.plevel";
            // mainCamera names the camera that AddCamera adds below with CameraId.
            main.properties = {{"name", "Start-up"}, {"mainCamera", std::to_string(CameraId)}};
            main.behaviours.push_back(Behaviour(MainLayoutId + 1, "SimpleStartupBehaviour",
                                                {{"nextLevel", std::to_string(DemoMenuLevelId)}}));
            level.layouts.push_back(main);

            LayerRecord layer;
            layer.id = LayerId;
            layer.layoutId = MainLayoutId;
            layer.properties = {{"name", "Start-up"}, {"z", "0"}, {"scissor", "0"}};
            level.layers.push_back(layer);

            AddCamera(level, LayerId, CameraId, "Camera");

            // The backdrop fills whatever window the game opens.
            AddBackdrop(level, LayerId, BackdropId, {{"z", "0"}});

            AddDirectText(level, LayerId, DemoStartupNameId, "Name", DemoTitleText, 0.0f, 20.0f, DemoTitleFontSize,
                          DemoStartupNameColour, {{"fontFace", DemoTitleFont}, {"z", "1"}});
            return level;
        }
    }

    LevelFileRecord DemoStartupLevel()
    {
        LevelFileRecord level = StartupScreen();
        AddText(level, LayerId, DemoStartupLoadingId, "Loading", LoadingString, LoadingX, LoadingY, 16,
                DemoStartupNameColour, {{"z", "1"}});
        return level;
    }

    LevelFileRecord DemoStartupLevel(const DemoStartupLoading& loading)
    {
        LevelFileRecord level = StartupScreen();
        Properties more{{"z", "1"}};
        // An empty face leaves fontFace unset, so the text takes the demo's font.
        if (!loading.face.empty())
            more.push_back({"fontFace", loading.face});
        AddDirectText(level, LayerId, DemoStartupLoadingId, "Loading", loading.words.c_str(), LoadingX, LoadingY,
                      loading.size, DemoStartupNameColour, std::move(more));
        return level;
    }

    std::vector<DemoString> DemoStartupStrings() { return {LoadingString}; }
}
