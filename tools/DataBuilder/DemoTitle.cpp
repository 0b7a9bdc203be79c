#include "DataBuilder/DemoTitle.h"

#include "DataBuilder/DemoUi.h"

#include <string>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        constexpr uint64_t MainLayoutId = 10;
        constexpr uint64_t ManagerId = 12, InitialScreenId = 13;
        constexpr uint64_t TitleCameraId = 2001, PressToStartCameraId = 2011;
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
        AddDirectText(level, DemoTitleLayerId, DemoTitleTextId, "Title text", DemoTitleText, 0.0f, 40.0f, 40,
                      DemoTitleColour);

        AddScreen(level, DemoPressToStartLayoutId, DemoPressToStartLayerId, PressToStartCameraId, "Press to start",
                  {{"standalone", "1"}}, {Behaviour(DemoPressToStartLayerId + 100, "UiScreenLayerFadeAnimation")});
        AddDirectText(level, DemoPressToStartLayerId, DemoPressToStartTextId, "Press to start text",
                      DemoPressToStartText, 0.0f, -30.0f, 16, DemoPressToStartColour);
    }

    std::vector<DemoString> DemoTitleStrings()
    {
        return {};
    }
}
