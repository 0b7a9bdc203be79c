/*
 * Support for screen-manager tests: a single event log that recording behaviours write to, a
 * MenuSketch builder for level descriptions, and MenuRig, which starts such a level and looks
 * things up in it. MenuSketch puts a main layout and its layer first, hosting InputHelper and
 * UiScreenManager, then adds screens as layouts each paired with a layer at the next id. MenuRig
 * registers the recording behaviours and attaches itself to the log, so events carry its frame
 * count, or -1 when no rig is attached. Its lookups answer null while no level is running, and
 * requests to the manager are held until the next update.
 */
#include "ScreenRig.h"

#include "GameplayScene.h"

#include "Framework/Runtime/LevelRuntime.h"

#include <algorithm>

namespace FenmoorTest
{
    // A function-local static: one log shared by every rig and behaviour, created on first use.
    ScreenEventLog& ScreenEventLog::Get()
    {
        static ScreenEventLog log;
        return log;
    }

    void ScreenEventLog::Record(uint64_t entity, const std::string& what)
    {
        // Frame -1 marks an event recorded while no rig is attached.
        events.push_back({rig ? rig->FrameCount() : -1, entity, what});
    }

    std::vector<std::string> ScreenEventLog::Of(uint64_t entity) const
    {
        // Entity 0 acts as a wildcard and returns every event's text in recording order.
        std::vector<std::string> found;
        for (const ScreenEvent& event : events)
            if (entity == 0 || event.entity == entity)
                found.push_back(event.what);
        return found;
    }

    std::vector<int> ScreenEventLog::Frames(uint64_t entity, const std::string& what) const
    {
        // Unlike Of, entity 0 is no wildcard here: it matches only events recorded for entity 0.
        std::vector<int> found;
        for (const ScreenEvent& event : events)
            if (event.entity == entity && event.what == what)
                found.push_back(event.frame);
        return found;
    }

    namespace
    {
        DB::Properties Sized(DB::Properties properties, float width, float height)
        {
            // std::to_string on a float gives six decimals, e.g. 280 becomes "280.000000".
            properties.push_back({"width", std::to_string(width)});
            properties.push_back({"height", std::to_string(height)});
            return properties;
        }
    }

    MenuSketch::MenuSketch(float width, float height, DB::Properties mainLayout)
    {
        // The name goes first, ahead of the caller's own properties.
        mainLayout.insert(mainLayout.begin(), {"name", "Menu"});
        sketch.AddLayout(Main, Sized(std::move(mainLayout), width, height));
        sketch.layouts.back().behaviours.push_back(Behaviour(11, "InputHelper"));
        sketch.layouts.back().behaviours.push_back(Behaviour(ManagerBehaviour, "UiScreenManager"));
        sketch.AddLayer(MainLayer, Main);
    }

    // Ids derived from id: layer id + 1, screen behaviour id + 2, layout observer id + 3, layer
    // observer id + 4, so screens must lie at least 5 apart or their ids overlap.
    void MenuSketch::AddScreen(uint64_t id, DB::Properties screen, float width, float height, DB::Properties layout)
    {
        sketch.AddLayout(id, Sized(std::move(layout), width, height));
        sketch.layouts.back().behaviours.push_back(Behaviour(id + 2, "UiScreenBehaviour", std::move(screen)));
        sketch.layouts.back().behaviours.push_back(Behaviour(id + 3, "RecordingScreenObserver"));
        sketch.AddLayer(id + 1, id);
        sketch.layers.back().behaviours.push_back(Behaviour(id + 4, "RecordingScreenObserver"));
    }

    void MenuSketch::AddPlainLayout(uint64_t id, float width, float height)
    {
        // The same layout and layer pairing as AddScreen, with no behaviours attached.
        sketch.AddLayout(id, Sized({}, width, height));
        sketch.AddLayer(id + 1, id);
    }

    void MenuSketch::AddBehaviour(uint64_t layout, uint64_t id, const char* name, DB::Properties properties,
                                  bool onLayer)
    {
        // Layers are found by layout + 1, the pairing AddScreen and AddPlainLayout use; with no
        // match, nothing is added.
        if (onLayer)
        {
            for (auto& layer : sketch.layers)
                if (layer.id == layout + 1)
                    layer.behaviours.push_back(Behaviour(id, name, std::move(properties)));
            return;
        }
        for (auto& record : sketch.layouts)
            if (record.id == layout)
                record.behaviours.push_back(Behaviour(id, name, std::move(properties)));
    }

    void MenuSketch::AddCamera(float x, float y, float zoom)
    {
        sketch.AddInstance(Camera, MainLayer,
                           {{"x", std::to_string(x)}, {"y", std::to_string(y)}, {"zoom", std::to_string(zoom)}}, 4);
        // The first layout is Main, added first by the constructor, so the camera is set as the
        // main layout's camera.
        sketch.layouts.front().properties.push_back({"mainCamera", std::to_string(Camera)});
    }

    void MenuSketch::AddBlock(uint64_t id, uint64_t layer, float x, float y, float width, float height,
                              const std::string& animationSet)
    {
        sketch.AddInstance(id, layer,
                           {{"x", std::to_string(x)},
                            {"y", std::to_string(y)},
                            {"width", std::to_string(width)},
                            {"height", std::to_string(height)},
                            {"defaultAnimation", "1"}},
                           1);
        // The animation set is set on the instance just added, which is last in the list.
        sketch.instances.back().object.animationSet = animationSet;
    }

    MenuRig::MenuRig()
    {
        auto& registry = App::BehaviourComponentRegistry::Get();
        registry.Register("RecordingScreenObserver",
                          App::CreateBehaviourComponentFactory<App::Entity, RecordingScreenObserver>());
        registry.Register("RecordingTransitionListener",
                          App::CreateBehaviourComponentFactory<App::Entity, RecordingTransitionListener>());
        registry.Register("RecordingLayerAnimation",
                          App::CreateBehaviourComponentFactory<App::LevelLayerEntity, RecordingLayerAnimation>());
        // The log is cleared and pointed at this rig so events carry its frame count; the
        // destructor detaches it first and then clears it.
        ScreenEventLog::Get().Clear();
        ScreenEventLog::Get().rig = this;
        sounds = {"ui-whip-on", "push-a", "pop-a", "swap-a", "show-a", "slid"};
    }

    MenuRig::~MenuRig()
    {
        ScreenEventLog::Get().rig = nullptr;
        ScreenEventLog::Get().Clear();
    }

    bool MenuRig::StartMenu(const MenuSketch& menu, int settleFrames)
    {
        // The animation sets go into the program folder, which exists only
        // once Start has begun: written through the level's own writer.
        RigLevel level{500, "menu.plevel", menu.sketch};
        // The colour sets are copied into the callback so it does not read the rig's list later,
        // when it runs at start.
        const std::vector<SolidSet> sets = colours;
        beforeStart = [sets](const std::filesystem::path& media) {
            for (const SolidSet& set : sets)
                WriteSolidAnimationSet(media / "Anims" / set.name, set.r, set.g, set.b, {"idle"});
        };
        // Starts with this single level and the caller's settle frames; the answer is Start's.
        return Start({level}, {}, settleFrames);
    }

    App::UiScreenManager* MenuRig::Manager() const
    {
        App::LevelRuntime* level = Level();
        // Null while no level is running; the other lookups below follow the same rule.
        return level ? level->GetComponent<App::UiScreenManager>() : nullptr;
    }

    App::LevelLayoutEntity* MenuRig::Layout(uint64_t id) const
    {
        App::LevelRuntime* level = Level();
        return level ? level->FindEntity<App::LevelLayoutEntity>(App::EntityId::FromValue(id)) : nullptr;
    }

    App::LevelLayerEntity* MenuRig::Layer(uint64_t id) const
    {
        App::LevelRuntime* level = Level();
        return level ? level->FindEntity<App::LevelLayerEntity>(App::EntityId::FromValue(id)) : nullptr;
    }

    App::UiScreenBehaviour* MenuRig::Screen(uint64_t id) const
    {
        App::LevelLayoutEntity* layout = Layout(id);
        // A screen is found by its layout id, on the layout that carries the UiScreenBehaviour.
        return layout ? layout->FindComponent<App::UiScreenBehaviour>() : nullptr;
    }

    App::InputHelper* MenuRig::Helper() const
    {
        App::LevelRuntime* level = Level();
        return level ? level->GetComponent<App::InputHelper>() : nullptr;
    }

    void MenuRig::Request(std::function<void(App::UiScreenManager&)> request)
    {
        // The request is deferred to the next update; if no manager exists by then, it is dropped
        // without a call.
        AtNextUpdate([this, request = std::move(request)] {
            if (App::UiScreenManager* manager = Manager())
                request(*manager);
        });
    }
}
