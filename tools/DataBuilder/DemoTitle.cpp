#include "DataBuilder/DemoTitle.h"

#include <string>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        constexpr uint64_t MainLayoutId = 10;
        constexpr uint64_t ManagerId = 12, InitialScreenId = 13;
        constexpr uint64_t TitleCameraId = 2001, PressToStartCameraId = 2011;
        // Above every layer of the level.
        constexpr int ScreenZ = 50;

        BehaviourRecord Behaviour(uint64_t id, const char* name, Properties properties = {})
        {
            BehaviourRecord behaviour;
            behaviour.id = id;
            behaviour.name = name;
            behaviour.properties = std::move(properties);
            return behaviour;
        }

        // A screen layout: the screen behaviour and a camera of its own
        // (centred on the origin, which its texts are placed around).
        void AddScreen(LevelFileRecord& level, uint64_t layoutId, uint64_t layerId, uint64_t cameraId,
                       const char* name, Properties screen, std::vector<BehaviourRecord> layerBehaviours)
        {
            LayoutRecord layout;
            layout.id = layoutId;
            layout.properties = {{"name", name}, {"mainCamera", std::to_string(cameraId)}};
            layout.behaviours.push_back(Behaviour(layoutId + 5, "UiScreenBehaviour", std::move(screen)));
            level.layouts.push_back(layout);

            LayerRecord layer;
            layer.id = layerId;
            layer.layoutId = layoutId;
            layer.properties = {{"name", name}, {"z", std::to_string(ScreenZ + int(layoutId))},
                                {"scissor", "0"}};
            layer.behaviours = std::move(layerBehaviours);
            level.layers.push_back(layer);

            InstanceRecord camera;
            camera.object.id = cameraId;
            camera.object.typeId = 4;
            camera.object.properties = {{"name", std::string(name) + " camera"}, {"x", "0"}, {"y", "0"}};
            camera.layerId = layerId;
            level.instances.push_back(camera);
        }

        std::string Colour(Rgba8 colour)
        {
            return "rgba(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
                   std::to_string(colour.b) + ", 1)";
        }

        // A line of text drawn through the demo's font, centred on (0, y).
        void AddText(LevelFileRecord& level, uint64_t layerId, uint64_t id, const char* name, const char* words,
                     float y, int size, Rgba8 colour)
        {
            InstanceRecord record;
            record.object.id = id;
            record.object.typeId = 3;
            record.object.properties = {{"name", name},
                                        {"x", "0"},
                                        {"y", std::to_string(y)},
                                        {"text", words},
                                        {"textDirect", "1"},
                                        {"fontSize", std::to_string(size)},
                                        {"anchorX", "0.5"},
                                        {"anchorY", "0.5"},
                                        {"colour", Colour(colour)}};
            record.layerId = layerId;
            level.instances.push_back(record);
        }
    }

    void AddDemoTitle(LevelFileRecord& level)
    {
        for (LayoutRecord& layout : level.layouts)
            if (layout.id == MainLayoutId)
            {
                layout.behaviours.push_back(Behaviour(ManagerId, "UiScreenManager"));
                layout.behaviours.push_back(
                    Behaviour(InitialScreenId, "UiInitialScreenBehaviour", {{"screen", std::to_string(DemoTitleLayoutId)}}));
            }

        AddScreen(level, DemoTitleLayoutId, DemoTitleLayerId, TitleCameraId, "Title",
                  {{"pauseOthers", "1"},
                   {"pausePhysics", "1"},
                   {"focusClear", "1"},
                   {"tapToPop", "1"},
                   {"showScreens", std::to_string(DemoPressToStartLayoutId)}},
                  {Behaviour(DemoTitleLayerId + 100, "UiScreenLayerFadeAnimation"),
                   Behaviour(DemoTitleLayerId + 101, "UiScreenLayerMoveAnimation", {{"moveY", "60"}})});
        AddText(level, DemoTitleLayerId, DemoTitleTextId, "Title text", DemoTitleText, 40.0f, 40,
                DemoTitleColour);

        AddScreen(level, DemoPressToStartLayoutId, DemoPressToStartLayerId, PressToStartCameraId, "Press to start",
                  {{"standalone", "1"}}, {Behaviour(DemoPressToStartLayerId + 100, "UiScreenLayerFadeAnimation")});
        AddText(level, DemoPressToStartLayerId, DemoPressToStartTextId, "Press to start text", DemoPressToStartText,
                -30.0f, 16, DemoPressToStartColour);
    }
}
