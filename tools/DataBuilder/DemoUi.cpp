/*
 * Builds the level and project records that the demo's screens are made of. Each helper fills in a
 * record and appends it to the level's layouts, layers or instances. AddScreen ties a layout
 * carrying UiScreenBehaviour to its first layer and to a camera. Texts, backdrops and buttons are
 * instances placed on such layers, and a button's label finds its plate through the plate's id.
 * Behaviour and helper ids are derived from the caller's base id by fixed offsets, so callers must
 * keep those ranges free. The references returned point into level.instances and go stale once
 * another instance is pushed.
 */
#include "DataBuilder/DemoUi.h"

#include "DataBuilder/DemoAssets.h"

#include <algorithm>
#include <utility>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // Sets each of more on properties: a value for a name already there
        // replaces it, other names are added.
        void Overlay(Properties& properties, Properties more)
        {
            // more is taken by value so that its entries can be moved out. If a name is repeated
            // within more, the later entry overwrites the earlier one, because the earlier one is
            // already in properties by the time the later one is looked up.
            for (auto& property : more)
            {
                auto same = std::find_if(properties.begin(), properties.end(),
                                         [&](const Property& held) { return held.name == property.name; });
                if (same != properties.end())
                    same->value = std::move(property.value);
                else
                    properties.push_back(std::move(property));
            }
        }

        // This is the layout whose InputHelper behaviour AddFocusHighlight extends. A level with
        // no layout of this id gets no highlight.
        constexpr uint64_t MainLayoutId = 10;

        // Texts are instances of type 3. The anchors of 0.5 centre the text on (x, y). The entries
        // of more are appended after the fixed properties without any check for names already set.
        InstanceRecord& PushText(LevelFileRecord& level, uint64_t layerId, uint64_t id, const char* name,
                                 const std::string& text, bool direct, float x, float y, int size, Rgba8 colour,
                                 Properties more)
        {
            InstanceRecord record;
            record.object.id = id;
            record.object.typeId = 3;
            record.object.properties = {{"name", name},
                                        {"x", std::to_string(x)},
                                        {"y", std::to_string(y)},
                                        {"text", text},
                                        {"textDirect", direct ? "1" : "0"},
                                        {"fontSize", std::to_string(size)},
                                        {"anchorX", "0.5"},
                                        {"anchorY", "0.5"},
                                        {"colour", DemoColour(colour)}};
            record.object.properties.insert(record.object.properties.end(), more.begin(), more.end());
            record.layerId = layerId;
            level.instances.push_back(std::move(record));
            // The reference is to the level's own copy and stays valid only until the next
            // push_back into level.instances.
            return level.instances.back();
        }
    }

    BehaviourRecord Behaviour(uint64_t id, const char* name, Properties properties)
    {
        BehaviourRecord behaviour;
        behaviour.id = id;
        behaviour.name = name;
        behaviour.properties = std::move(properties);
        return behaviour;
    }

    std::string DemoColour(Rgba8 colour)
    {
        // The colour channels are written as integers and the alpha as a fraction. For example,
        // {255, 236, 150, 200} gives "rgba(255, 236, 150, 0.784314)", because std::to_string
        // writes six decimals.
        const auto alpha = std::to_string(float(colour.a) / 255.0f);
        return "rgba(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
               std::to_string(colour.b) + ", " + alpha + ")";
    }

    void AddScreen(LevelFileRecord& level, uint64_t layoutId, uint64_t layerId, uint64_t cameraId, const char* name,
                   Properties screen, std::vector<BehaviourRecord> layerBehaviours)
    {
        LayoutRecord layout;
        layout.id = layoutId;
        layout.properties = {{"name", name}, {"mainCamera", std::to_string(cameraId)}};
        // The screen behaviour's id is the layout id plus 5, so the title's layout 20 gets 25.
        layout.behaviours.push_back(Behaviour(layoutId + 5, "UiScreenBehaviour", std::move(screen)));
        level.layouts.push_back(layout);

        AddScreenLayer(level, layoutId, layerId, name, std::move(layerBehaviours));

        // The camera sits on the screen's first layer and is named after the screen, with "
        // camera" appended.
        AddCamera(level, layerId, cameraId, std::string(name) + " camera");
    }

    void AddCamera(LevelFileRecord& level, uint64_t layerId, uint64_t id, const std::string& name)
    {
        InstanceRecord camera;
        camera.object.id = id;
        camera.object.typeId = 4;
        camera.object.properties = {{"name", name}, {"x", "0"}, {"y", "0"}};
        camera.layerId = layerId;
        level.instances.push_back(camera);
    }

    void AddScreenLayer(LevelFileRecord& level, uint64_t layoutId, uint64_t layerId, const char* name,
                        std::vector<BehaviourRecord> behaviours, Properties more)
    {
        LayerRecord layer;
        layer.id = layerId;
        layer.layoutId = layoutId;
        // Unscissored: a screen is not cut to the level's area.
        layer.properties = {{"name", name}, {"z", std::to_string(DemoScreenZ + int(layerId))}, {"scissor", "0"}};
        // Because Overlay replaces existing names, more can override "scissor" or "z" rather than
        // adding duplicates.
        Overlay(layer.properties, std::move(more));
        layer.behaviours = std::move(behaviours);
        level.layers.push_back(layer);
    }

    InstanceRecord& AddBackdrop(LevelFileRecord& level, uint64_t layerId, uint64_t id, Properties more,
                                Properties fit)
    {
        InstanceRecord backdrop;
        backdrop.object.id = id;
        backdrop.object.typeId = 1;
        backdrop.object.animationSet = "Backdrop";
        // The 8 by 8 size applies only until FitScreenBehaviour stretches the backdrop. more can
        // replace the name, width or height here.
        backdrop.object.properties = {{"name", "Backdrop"},
                                      {"width", "8"},
                                      {"height", "8"},
                                      {"defaultAnimation", std::to_string(DemoAnimationId::Backdrop)}};
        Overlay(backdrop.object.properties, std::move(more));
        // The fit behaviour takes id + 1, so a backdrop uses both id and id + 1.
        backdrop.object.behaviours.push_back(Behaviour(id + 1, "FitScreenBehaviour", std::move(fit)));
        backdrop.layerId = layerId;
        level.instances.push_back(backdrop);
        return level.instances.back();
    }

    InstanceRecord& AddText(LevelFileRecord& level, uint64_t layerId, uint64_t id, const char* name,
                            const DemoString& text, float x, float y, int size, Rgba8 colour, Properties more)
    {
        // With the strings in the project, the text holds the key and textDirect is "0", so the
        // words come from the string tables. Otherwise the English words are written directly with
        // textDirect "1".
        if (DemoStringsInProject)
            return PushText(level, layerId, id, name, text.key, false, x, y, size, colour, std::move(more));
        return PushText(level, layerId, id, name, text.en, true, x, y, size, colour, std::move(more));
    }

    InstanceRecord& AddDirectText(LevelFileRecord& level, uint64_t layerId, uint64_t id, const char* name,
                                  const char* words, float x, float y, int size, Rgba8 colour, Properties more)
    {
        return PushText(level, layerId, id, name, words, true, x, y, size, colour, std::move(more));
    }

    InstanceRecord& AddButton(LevelFileRecord& level, const DemoButton& button)
    {
        InstanceRecord plate;
        plate.object.id = button.id;
        plate.object.typeId = 1;
        plate.object.animationSet = button.toggle ? "Toggle" : "Button";
        plate.object.properties = {
            {"name", button.name},
            {"x", std::to_string(button.x)},
            {"y", std::to_string(button.y)},
            {"width", std::to_string(button.width)},
            {"height", std::to_string(button.height)},
            // Drawn up from the first frame, before the button activates.
            {"defaultAnimation",
             std::to_string(button.toggle ? DemoAnimationId::Toggle : DemoAnimationId::Button)}};
        plate.layerId = button.layerId;

        // The button properties are copied because button is const and Behaviour takes its
        // properties by value.
        Properties behaviour = button.button;
        // Behaviour ids run from id + 2 to id + 5, leaving id + 1 for the label and id + 6 for the
        // label's child transform.
        plate.object.behaviours.push_back(
            Behaviour(button.id + 2, button.toggle ? "UiToggleButtonBehaviour" : "UiButtonBehaviour", behaviour));
        plate.object.behaviours.push_back(Behaviour(button.id + 3, "UiButtonScaleBehaviour"));
        plate.object.behaviours.push_back(Behaviour(button.id + 4, "UiButtonShadeBehaviour"));
        plate.object.behaviours.push_back(
            Behaviour(button.id + 5, "UiButtonSoundBehaviour", {{"onDown", "step"}, {"onPressed", "land"}}));
        // The caller's extra behaviours keep the ids they were given; nothing checks them against
        // the reserved range.
        for (const BehaviourRecord& extra : button.behaviours)
            plate.object.behaviours.push_back(extra);
        level.instances.push_back(std::move(plate));
        // The index is kept instead of a reference because AddText pushes another instance. That
        // push may reallocate level.instances and invalidate a reference to the plate.
        const std::size_t plateIndex = level.instances.size() - 1;

        // The label is a text of its own (an object draws a sprite or a
        // text, not both), kept on the plate: it grows and shrinks with the
        // plate's scale, darkens with its shade, hides and dies with it.
        InstanceRecord& label = AddText(level, button.layerId, button.id + 1, "Button label", button.label, button.x,
                                        button.y, DemoButtonFontSize, DemoButtonLabelColour, {{"z", "2"}});
        // The parent property is the plate's id, which is how the transform finds the plate. The
        // label starts at the plate's own x and y.
        label.object.behaviours.push_back(Behaviour(button.id + 6, "ChildTransformBehaviour",
                                                    {{"parent", std::to_string(button.id)},
                                                     {"localColourEnabled", "1"},
                                                     {"matchVisible", "1"},
                                                     {"matchAlive", "1"},
                                                     // Drawn over the plate, whatever the plate's z.
                                                     {"localZIndexEnabled", "0"}}));
        // The plate is looked up again by its index so that the reference returned is valid after
        // the label's push.
        return level.instances[plateIndex];
    }

    void AddFocusHighlight(LevelFileRecord& level)
    {
        // The cornerClass property is appended to each InputHelper behaviour on the main layout.
        // Because this is a push_back and not an overlay, a second call adds the property again.
        for (LayoutRecord& layout : level.layouts)
            if (layout.id == MainLayoutId)
                for (BehaviourRecord& behaviour : layout.behaviours)
                    if (behaviour.name == "InputHelper")
                        behaviour.properties.push_back({"cornerClass", std::to_string(DemoFocusCornerClass)});
    }

    // The corner is a 16 by 16 sprite class of type 1, the same type as plates and backdrops. Its
    // id is DemoFocusCornerClass, which is the class AddFocusHighlight names.
    void AddDemoUiClasses(ProjectRecord& project)
    {
        ObjectRecord corner;
        corner.id = DemoFocusCornerClass;
        corner.typeId = 1;
        corner.animationSet = "FocusCorner";
        corner.properties = {{"name", "Focus corner"},
                             {"width", "16"},
                             {"height", "16"},
                             {"defaultAnimation", std::to_string(DemoAnimationId::FocusCorner)}};
        project.classes.push_back(corner);
    }
}
