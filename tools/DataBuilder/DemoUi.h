#pragma once
#include "DataBuilder/DemoCanvas.h"
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // What every demo screen is made of: screens (a layout with its own
    // camera), texts, buttons and the keyboard focus's highlight.

    // A text of the string library: its key (upper case, as the library
    // holds keys) and its English and German words.
    struct DemoString
    {
        const char* key;
        const char* en;
        const char* de;
    };

    // Whether the project's string tables hold the demo's strings. Until they
    // do, texts are written with their English words; once they do, with
    // their keys, so that they follow the chosen language.
    constexpr bool DemoStringsInProject = true;

    // Screens are drawn above every layer of a level: a screen layer's z is
    // DemoScreenZ plus its id.
    constexpr int DemoScreenZ = 50;

    // The plate of a button ("Button" and "Toggle" looks) and its label.
    constexpr float DemoButtonWidth = 176.0f;
    constexpr float DemoButtonHeight = 36.0f;
    constexpr int DemoButtonFontSize = 18;
    constexpr Rgba8 DemoButtonFace{64, 112, 168, 255};
    constexpr Rgba8 DemoButtonFaceOn{72, 150, 88, 255};
    constexpr Rgba8 DemoButtonLabelColour{255, 255, 255, 255};
    // A page indicator's dots ("PageDot": "on", "off").
    constexpr Rgba8 DemoPageDotColour{250, 250, 250, 255};
    // A screen's backdrop ("Backdrop", one colour stretched).
    constexpr Rgba8 DemoBackdropColour{28, 36, 64, 255};
    // The corners of the keyboard focus's highlight ("FocusCorner").
    constexpr Rgba8 DemoFocusColour{255, 214, 40, 255};
    constexpr uint64_t DemoFocusCornerClass = 320;

    BehaviourRecord Behaviour(uint64_t id, const char* name, Properties properties = {});

    // "rgba(r, g, b, a)" as the properties write a colour.
    std::string DemoColour(Rgba8 colour);

    // A screen: the layout layoutId with a UiScreenBehaviour (id
    // layoutId + 5) of the properties screen, its camera cameraId (centred
    // on the origin, around which its objects are placed, so the screen
    // stays put while a level's view moves) on its first layer layerId,
    // unscissored and carrying layerBehaviours.
    void AddScreen(LevelFileRecord& level, uint64_t layoutId, uint64_t layerId, uint64_t cameraId, const char* name,
                   Properties screen, std::vector<BehaviourRecord> layerBehaviours);
    // A camera (type 4) at the origin of the layer, named name.
    void AddCamera(LevelFileRecord& level, uint64_t layerId, uint64_t id, const std::string& name);
    // A further layer of a screen's layout (seen through the screen's
    // camera), in front of the layers of lower id; more: further properties
    // (or other values: "scissor" "1" cuts a scroll layer to its window).
    void AddScreenLayer(LevelFileRecord& level, uint64_t layoutId, uint64_t layerId, const char* name,
                        std::vector<BehaviourRecord> behaviours, Properties more = {});

    // A text centred on (x, y) in the demo's font: the string's words (see
    // DemoStringsInProject); more: further properties (e.g. "multiline").
    // The record returned is the level's, until the next object is added.
    InstanceRecord& AddText(LevelFileRecord& level, uint64_t layerId, uint64_t id, const char* name,
                            const DemoString& text, float x, float y, int size, Rgba8 colour, Properties more = {});
    // A text of words no language changes (the game's name).
    InstanceRecord& AddDirectText(LevelFileRecord& level, uint64_t layerId, uint64_t id, const char* name,
                                  const char* words, float x, float y, int size, Rgba8 colour, Properties more = {});

    // A button as the user sees it: a plate (instance id, a sprite of the
    // look "Button", or "Toggle" for toggles) carrying the button's
    // behaviours, and its label (instance id + 1, a text) kept on the plate
    // by a child transform that follows the plate's position, scale, tint
    // and visibility, and dies with it. The plate shows the states by its
    // animations ("up", "down", "disabled"; a toggle's "upOn" ... and
    // "upOff" ...), UiButtonShadeBehaviour's tint and UiButtonScaleBehaviour's
    // scale, and the label follows the last two. It reserves the ids id to
    // id + 9: the plate's UiButtonBehaviour (or UiToggleButtonBehaviour) is
    // id + 2, scale id + 3, shade id + 4, sound id + 5 (the demo's "step" at
    // the press, "land" when pressed), the label's child transform id + 6;
    // the caller's behaviours take id + 7 to id + 9.
    struct DemoButton
    {
        uint64_t id = 0;
        uint64_t layerId = 0;
        const char* name = "";
        DemoString label{"", "", ""};
        float x = 0.0f, y = 0.0f;
        float width = DemoButtonWidth, height = DemoButtonHeight;
        // Further properties of the button behaviour ("backButton",
        // "focusUp" ...).
        Properties button;
        // What a press does (push, pop, load level ...).
        std::vector<BehaviourRecord> behaviours;
        bool toggle = false;
    };
    // Returns the plate's record (the level's, until the next object is added).
    InstanceRecord& AddButton(LevelFileRecord& level, const DemoButton& button);

    // A backdrop (instance id, the look "Backdrop": one colour stretched)
    // that FitScreenBehaviour (id + 1, of the properties fit) stretches over
    // whatever window shows it; more: further properties or other values
    // (its "name", "width", "height", "z", place).
    InstanceRecord& AddBackdrop(LevelFileRecord& level, uint64_t layerId, uint64_t id, Properties more = {},
                                Properties fit = {});

    // Shows the keyboard focus: the level's InputHelper draws the corners
    // of the class DemoFocusCornerClass around the focused button.
    void AddFocusHighlight(LevelFileRecord& level);
    // The project's classes the demo's screens need (DemoFocusCornerClass).
    void AddDemoUiClasses(ProjectRecord& project);
}
