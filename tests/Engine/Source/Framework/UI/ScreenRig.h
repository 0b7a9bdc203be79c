#pragma once
// Menus in the running game: a level whose main layout carries the screen
// manager and the input helper, screens added as layouts of their own, and
// test-only components that write down every screen notification, every
// transition notification and every call of a layer animation, with the
// frame it came in. Requests are made as a behaviour's update makes them
// (GameplayRig::AtNextUpdate), through tap-to-pop or the initial screen.
#include "GLTestContext.h"
#include "GameplayRig.h"
#include "RecordingPlatformSupport.h"

#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/IUiScreenLayerAnimation.h"
#include "Framework/UI/IUiScreenObserver.h"
#include "Framework/UI/IUiScreenTransitionListener.h"
#include "Framework/UI/UiScreenBehaviour.h"
#include "Framework/UI/UiScreenManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FenmoorTest
{
    // One notification: the frame (GameplayRig::FrameCount), the id of the
    // entity whose component heard it and what it was.
    struct ScreenEvent
    {
        int frame;
        uint64_t entity;
        std::string what;
    };

    class ScreenEventLog
    {
    public:
        static ScreenEventLog& Get();
        void Record(uint64_t entity, const std::string& what);
        void Clear() { events.clear(); }
        // "what" of the events of that entity (all when 0), in order.
        std::vector<std::string> Of(uint64_t entity) const;
        // The frames of one kind of event of that entity.
        std::vector<int> Frames(uint64_t entity, const std::string& what) const;

        std::vector<ScreenEvent> events;
        const GameplayRig* rig = nullptr;
    };

    // Writes down the four screen notifications ("willShow", "didShow",
    // "willHide", "didHide") of the entity it sits on.
    class RecordingScreenObserver : public App::BehaviourComponent<App::Entity>, public App::IUiScreenObserver
    {
    public:
        RecordingScreenObserver(App::Runtime* runtime, App::Entity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::Entity>(runtime, owner, data)
        {
        }
        void OnScreenWillShow() override { Record("willShow"); }
        void OnScreenDidShow() override { Record("didShow"); }
        void OnScreenWillHide() override { Record("willHide"); }
        void OnScreenDidHide() override { Record("didHide"); }

    private:
        void Record(const char* what) { ScreenEventLog::Get().Record(GetOwner()->GetId().GetValue(), what); }
    };

    // Writes down the transition notifications ("outStarted", "outFinished",
    // "inStarted", "inFinished").
    class RecordingTransitionListener : public App::BehaviourComponent<App::Entity>,
                                        public App::IUiScreenTransitionListener
    {
    public:
        RecordingTransitionListener(App::Runtime* runtime, App::Entity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::Entity>(runtime, owner, data)
        {
        }
        void OnTransitionOutStarted() override { Record("outStarted"); }
        void OnTransitionOutFinished() override { Record("outFinished"); }
        void OnTransitionInStarted() override { Record("inStarted"); }
        void OnTransitionInFinished() override { Record("inFinished"); }

    private:
        void Record(const char* what) { ScreenEventLog::Get().Record(GetOwner()->GetId().GetValue(), what); }
    };

    // A layer animation of its own durations ("showDuration",
    // "hideDuration", default 0.25) that writes down its calls and the
    // progress it was given; with "raiseTo" it raises every progress below
    // that value to it.
    class RecordingLayerAnimation : public App::BehaviourComponent<App::LevelLayerEntity>,
                                    public App::IUiScreenLayerAnimation
    {
    public:
        RecordingLayerAnimation(App::Runtime* runtime, App::LevelLayerEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::LevelLayerEntity>(runtime, owner, data)
        {
        }
        float GetShowDuration() override { return GetFloatProperty("showDuration", DefaultDuration); }
        float GetHideDuration() override { return GetFloatProperty("hideDuration", DefaultDuration); }
        void BeginShow() override { Record("beginShow"); }
        void UpdateShow(float& progress) override { Update("show", progress); }
        void EndShow() override { Record("endShow"); }
        void BeginHide() override { Record("beginHide"); }
        void UpdateHide(float& progress) override { Update("hide", progress); }
        void EndHide() override { Record("endHide"); }

        std::vector<float> progresses;

    private:
        void Update(const char* what, float& progress)
        {
            progresses.push_back(progress);
            const float raise = GetFloatProperty("raiseTo", 0.0f);
            if (progress < raise)
                progress = raise;
            Record(what);
        }
        void Record(const char* what) { ScreenEventLog::Get().Record(GetOwner()->GetId().GetValue(), what); }
    };

    // The level: main layout 10 ("Menu", w x h) with the input helper and
    // the screen manager, layer 20 on it with a camera (object 21, zoom
    // cameraZoom) when camera is set; screens added with AddScreen.
    class MenuSketch
    {
    public:
        static constexpr uint64_t Main = 10;
        static constexpr uint64_t MainLayer = 20;
        static constexpr uint64_t Camera = 21;
        static constexpr uint64_t ManagerBehaviour = 12;

        explicit MenuSketch(float width = 640.0f, float height = 480.0f, DB::Properties mainLayout = {});

        // A screen: layout id (width x height) with a screen behaviour of
        // the properties given and an observer, and its layer id + 1 with
        // an observer too. Behaviour records take ids id + 2 to id + 9.
        void AddScreen(uint64_t id, DB::Properties screen = {}, float width = 640.0f, float height = 480.0f,
                       DB::Properties layout = {});
        // A layout (and its layer id + 1) that is no screen.
        void AddPlainLayout(uint64_t id, float width = 640.0f, float height = 480.0f);
        // A behaviour on a layout (or, with onLayer, on its layer id + 1).
        void AddBehaviour(uint64_t layout, uint64_t id, const char* name, DB::Properties properties = {},
                          bool onLayer = false);
        // A camera on the main layer, named the main layout's camera.
        void AddCamera(float x, float y, float zoom);
        // A solid-coloured 1-animation object (animation set name) on a
        // layer; the rig writes the set when the colour is listed in
        // MenuRig::colours.
        void AddBlock(uint64_t id, uint64_t layer, float x, float y, float width, float height,
                      const std::string& animationSet);

        LevelSketch sketch;
    };

    // The game with the screen test behaviours registered.
    class MenuRig : public GameplayRig
    {
    public:
        struct SolidSet
        {
            std::string name;
            uint8_t r, g, b;
        };

        MenuRig();
        ~MenuRig();

        // Adds "ui-whip-on" and the screen sounds to the samples; starts.
        bool StartMenu(const MenuSketch& menu, int settleFrames = 2);

        // Solid animation sets written before the start.
        std::vector<SolidSet> colours;

        App::UiScreenManager* Manager() const;
        App::LevelLayoutEntity* Layout(uint64_t id) const;
        App::LevelLayerEntity* Layer(uint64_t id) const;
        App::UiScreenBehaviour* Screen(uint64_t id) const;
        App::InputHelper* Helper() const;
        // Runs the request in the next frame's update at key 0 and that
        // frame: frame 0 of the scenario.
        void Request(std::function<void(App::UiScreenManager&)> request);
        ScreenEventLog& Log() { return ScreenEventLog::Get(); }
        RecordingPlatformSupport* Platform() const { return RecordingPlatformSupport::Current(); }
    };
}
