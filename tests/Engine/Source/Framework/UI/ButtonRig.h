#pragma once
// Menu buttons in the running game: a 400 x 400 window (UI scale 1) whose
// camera makes the main layer's units the window's pixels (y up), buttons
// placed as objects with their behaviours, clicks and touches given in
// layer units through the window's own events, and test-only components
// that write down every press a button hands its responders, every state
// change it tells its listeners, and every page turn asked of a layout.
#include "ScreenRig.h"

#include "Framework/UI/Buttons/IButtonStateListener.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"
#include "Framework/UI/Buttons/UiButtonBase.h"
#include "Framework/UI/Pages/IMultiPageController.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FenmoorTest
{
    // One press a responder heard: frame, the object's id, the mask and
    // the responder's own (behaviour) id.
    struct ButtonPress
    {
        int frame;
        uint64_t entity;
        int mask;
        uint64_t responder;
    };

    class ButtonPressLog
    {
    public:
        static ButtonPressLog& Get();
        // The masks the object's responders heard (all objects when 0).
        std::vector<int> Masks(uint64_t entity = 0) const;
        std::vector<int> Frames(uint64_t entity) const;
        std::vector<uint64_t> Responders(uint64_t entity) const;

        std::vector<ButtonPress> presses;
        const GameplayRig* rig = nullptr;
    };

    // "RecordingResponder": writes down each press with its mask, and the
    // call into the screen log as "pressed" (so its order among the state
    // listeners' calls shows).
    class RecordingResponder : public App::BehaviourComponent<App::InstanceEntity>, public App::IUiButtonResponder
    {
    public:
        RecordingResponder(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
        }
        using IUiButtonResponder::OnButtonActivated;
        void OnButtonActivated(int sourceMask) override;
    };

    // "RecordingStateListener": writes "up", "down" and "disabled" into the
    // screen log under the object's id.
    class RecordingStateListener : public App::BehaviourComponent<App::InstanceEntity>,
                                   public App::IButtonStateListener
    {
    public:
        RecordingStateListener(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
        }
        void OnButtonUp() override { Record("up"); }
        void OnButtonDown() override { Record("down"); }
        void OnButtonDisabled() override { Record("disabled"); }

    private:
        void Record(const char* what) { ScreenEventLog::Get().Record(GetOwner()->GetId().GetValue(), what); }
    };

    // "RecordingPageController": a paged layout whose pages jump at once;
    // writes down every target page asked for.
    class RecordingPageController : public App::BehaviourComponent<App::LevelLayoutEntity>,
                                    public App::IMultiPageController
    {
    public:
        RecordingPageController(App::Runtime* runtime, App::LevelLayoutEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::LevelLayoutEntity>(runtime, owner, data)
        {
        }
        bool IsDiscrete() const override { return true; }
        float GetPageOffset(float, float) const override { return 0.0f; }
        void SetPageImmediate(float page) override { current = target = page; }
        void SetTargetPage(float page) override
        {
            targets.push_back(page);
            current = target = page;
        }
        float GetCurrentPage() const override { return current; }
        float GetTargetPage() const override { return target; }
        bool IsPageInRange(float) const override { return true; }
        void AddPageListener(PageListener, int, bool) override {}

        float current = 0.0f;
        float target = 0.0f;
        std::vector<float> targets;
    };

    // MenuSketch with a camera at (200, 200) and buttons.
    class ButtonMenu : public MenuSketch
    {
    public:
        ButtonMenu();

        // An object of w x h centred at (x, y) on a layer, with the
        // behaviours given (their ids chosen by the caller). Type 1 has a
        // solid sprite of the "Button" set ("idle", "up", "down",
        // "disabled"), type 3 a text, type 0 neither.
        void AddButton(uint64_t id, uint64_t layer, float x, float y, float w, float h,
                       std::vector<DB::BehaviourRecord> behaviours, DB::Properties extra = {}, uint64_t typeId = 1);
        // An ordinary button with a recording responder: behaviours id + 1
        // (UiButtonBehaviour, with buttonProperties) and id + 2.
        void AddRecordedButton(uint64_t id, uint64_t layer, float x, float y, float w, float h,
                               DB::Properties buttonProperties = {});
    };

    class ButtonRig : public MenuRig
    {
    public:
        static constexpr unsigned WindowSize = 400;

        ButtonRig();
        ~ButtonRig();

        // Writes the "Button" animation set and a red "Corner" set (one
        // "idle" animation); starts and settles.
        bool StartButtons(const ButtonMenu& menu, int settleFrames = 2);

        App::UiButtonBase* Button(uint64_t id) const;
        ButtonPressLog& Presses() { return ButtonPressLog::Get(); }

        // Window events at a point of the main layer (its units are the
        // window's pixels, y up); the pointer's id is its kind (1 left
        // button, 2 right button, others touches).
        void PressAt(uint32_t pointer, float x, float y);
        void MoveTo(uint32_t pointer, float x, float y);
        void ReleaseAt(uint32_t pointer, float x, float y);
        // Press in one frame, release in the next.
        void Click(uint32_t pointer, float x, float y);
        // Key press, one frame, key release, one frame.
        void Tap(int32_t key);
    };
}
