/*
 * A test harness for menu buttons, made of a shared press log, recording behaviours, a menu
 * builder and a rig. ButtonMenu puts button objects into a level sketch with their behaviours.
 * ButtonRig registers the recording behaviours by name and starts that sketch as level 500. It
 * then sends pointer events, converting y-up layer units to the window's y-down pixels. Whenever a
 * button activates a RecordingResponder, the responder appends a press to the process-wide
 * ButtonPressLog. The frame number comes from whichever rig is bound to the log. The rig's
 * constructor clears and binds the log, and its destructor unbinds and clears it, so each rig sees
 * only its own presses.
 */
#include "ButtonRig.h"

#include "GameplayScene.h"

#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace FenmoorTest
{
    // A function-local static gives one log for the whole process, shared by every rig in turn. It
    // is created on first use.
    ButtonPressLog& ButtonPressLog::Get()
    {
        static ButtonPressLog log;
        return log;
    }

    // An entity of 0 is a wildcard that returns every mask in recording order. Frames and
    // Responders have no wildcard, so 0 there matches only presses recorded under id 0.
    std::vector<int> ButtonPressLog::Masks(uint64_t entity) const
    {
        std::vector<int> found;
        for (const ButtonPress& press : presses)
            if (entity == 0 || press.entity == entity)
                found.push_back(press.mask);
        return found;
    }

    std::vector<int> ButtonPressLog::Frames(uint64_t entity) const
    {
        std::vector<int> found;
        for (const ButtonPress& press : presses)
            if (press.entity == entity)
                found.push_back(press.frame);
        return found;
    }

    std::vector<uint64_t> ButtonPressLog::Responders(uint64_t entity) const
    {
        std::vector<uint64_t> found;
        for (const ButtonPress& press : presses)
            if (press.entity == entity)
                found.push_back(press.responder);
        return found;
    }

    void RecordingResponder::OnButtonActivated(int sourceMask)
    {
        ButtonPressLog& log = ButtonPressLog::Get();
        const uint64_t id = GetOwner()->GetId().GetValue();
        // The frame is -1 when no rig is bound. For AddRecordedButton(50, ...), the entity is 50
        // and the responder is 52.
        log.presses.push_back({log.rig ? log.rig->FrameCount() : -1, id, sourceMask, GetId().GetValue()});
        // Also recording the press in the screen log places it in order among the state listeners'
        // "up", "down" and "disabled" entries.
        ScreenEventLog::Get().Record(id, "pressed");
    }

    // A camera at (200, 200) with zoom 1 centres the 400 x 400 window, so the layer's units run
    // from 0 to 400 along with the pixels.
    ButtonMenu::ButtonMenu() : MenuSketch(400.0f, 400.0f) { AddCamera(200.0f, 200.0f, 1.0f); }

    void ButtonMenu::AddButton(uint64_t id, uint64_t layer, float x, float y, float w, float h,
                               std::vector<DB::BehaviourRecord> behaviours, DB::Properties extra, uint64_t typeId)
    {
        // Geometry is appended after the caller's extra properties, as text from std::to_string;
        // for example, 10.5f becomes "10.500000".
        extra.push_back({"x", std::to_string(x)});
        extra.push_back({"y", std::to_string(y)});
        extra.push_back({"width", std::to_string(w)});
        extra.push_back({"height", std::to_string(h)});
        // Only type 1 gets a default animation and the "Button" animation set. Other types get
        // neither.
        const bool sprite = typeId == 1;
        if (sprite)
            extra.push_back({"defaultAnimation", "1"});
        sketch.AddInstance(id, layer, std::move(extra), typeId);
        // back() is the instance that AddInstance has just appended.
        if (sprite)
            sketch.instances.back().object.animationSet = "Button";
        // The given behaviours replace whatever list the instance held.
        sketch.instances.back().object.behaviours = std::move(behaviours);
    }

    void ButtonMenu::AddRecordedButton(uint64_t id, uint64_t layer, float x, float y, float w, float h,
                                       DB::Properties buttonProperties)
    {
        // The behaviours take ids id + 1 and id + 2, so a button at 100 also uses 101 and 102.
        // Buttons spaced fewer than 3 ids apart would collide.
        AddButton(id, layer, x, y, w, h,
                  {Behaviour(id + 1, "UiButtonBehaviour", std::move(buttonProperties)),
                   Behaviour(id + 2, "RecordingResponder")});
    }

    ButtonRig::ButtonRig()
    {
        // The window is square at WindowSize, the same constant the y flips in PressAt, MoveTo and
        // ReleaseAt use.
        windowWidth = WindowSize;
        windowHeight = WindowSize;
        // Registration must come before Start so the level loader can create these components by
        // name. The page controller attaches to layouts, the others to instances.
        auto& registry = App::BehaviourComponentRegistry::Get();
        registry.Register("RecordingResponder",
                          App::CreateBehaviourComponentFactory<App::InstanceEntity, RecordingResponder>());
        registry.Register("RecordingStateListener",
                          App::CreateBehaviourComponentFactory<App::InstanceEntity, RecordingStateListener>());
        registry.Register("RecordingPageController",
                          App::CreateBehaviourComponentFactory<App::LevelLayoutEntity, RecordingPageController>());
        // Clearing drops presses left over from an earlier rig. Binding lets responders read this
        // rig's frame counter.
        ButtonPressLog::Get().presses.clear();
        ButtonPressLog::Get().rig = this;
        sounds.insert(sounds.end(), {"tick", "tock", "ding"});
    }

    ButtonRig::~ButtonRig()
    {
        // Unbinding here keeps a responder that fires later from calling FrameCount on a destroyed
        // rig; it records -1 instead.
        ButtonPressLog::Get().rig = nullptr;
        ButtonPressLog::Get().presses.clear();
    }

    bool ButtonRig::StartButtons(const ButtonMenu& menu, int settleFrames)
    {
        // The media folder is filled before the level loads. The grey "Button" set has the four
        // states a button shows.
        beforeStart = [](const std::filesystem::path& media) {
            WriteSolidAnimationSet(media / "Anims" / "Button", 200, 200, 200, {"idle", "up", "down", "disabled"});
            WriteSolidAnimationSet(media / "Anims" / "Corner", 255, 0, 0, {"idle"});
        };
        return Start({RigLevel{500, "menu.plevel", menu.sketch}}, {}, settleFrames);
    }

    App::UiButtonBase* ButtonRig::Button(uint64_t id) const
    {
        App::InstanceEntity* object = Object(id);
        // Returns null when the object is missing or has no UiButtonBase component.
        return object ? object->FindComponent<App::UiButtonBase>() : nullptr;
    }

    void ButtonRig::PressAt(uint32_t pointer, float x, float y)
    {
        // The y flip turns layer y 100 into window y 300 in the 400-pixel window.
        PointerPress(pointer, x, static_cast<float>(WindowSize) - y);
    }

    void ButtonRig::MoveTo(uint32_t pointer, float x, float y)
    {
        PointerMove(pointer, x, static_cast<float>(WindowSize) - y);
    }

    void ButtonRig::ReleaseAt(uint32_t pointer, float x, float y)
    {
        PointerRelease(pointer, x, static_cast<float>(WindowSize) - y);
    }

    void ButtonRig::Click(uint32_t pointer, float x, float y)
    {
        // Stepping a frame after each event lets the game handle the press before it sees the
        // release.
        PressAt(pointer, x, y);
        Frames(1);
        ReleaseAt(pointer, x, y);
        Frames(1);
    }

    void ButtonRig::Tap(int32_t key)
    {
        // Like Click: each key event gets its own frame to be processed.
        Press(key);
        Frames(1);
        Release(key);
        Frames(1);
    }
}
