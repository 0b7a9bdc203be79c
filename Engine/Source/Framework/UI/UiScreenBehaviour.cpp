/*
 * Turns a layout into a screen the manager can push and pop. Activation, deferred by
 * "activatePriority", reads the screen's options, resolves "showScreens", hides and pauses the
 * layout, collects the observers once and loads the sounds. The manager then drives WillShow,
 * DidShow, WillHide and DidHide, which set the layout's pause and visibility and forward each step
 * to the observers in collection order. An optional update listener pops the screen on a press
 * while it is the manager's screen at index 0 and the manager is idle.
 */
#include "Framework/UI/UiScreenBehaviour.h"

#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Input/BufferedPointerInput.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/IUiScreenObserver.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZUtil/TimeStep.h"

namespace App
{
    UiScreenBehaviour::UiScreenBehaviour(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    UiScreenBehaviour::~UiScreenBehaviour() = default;

    void UiScreenBehaviour::Activate()
    {
        auto* level = dynamic_cast<LevelRuntime*>(GetRuntime());
        if (!level)
            return;
        // Either component may be missing: a null manager keeps tap-to-pop from acting, and a null
        // input helper leaves the focus untouched.
        m_Manager = level->GetComponent<UiScreenManager>();
        m_InputHelper = level->GetComponent<InputHelper>();

        m_PauseOthers = GetBoolProperty("pauseOthers", false);
        m_PausePhysics = GetBoolProperty("pausePhysics", false);
        m_PausePrevious = GetBoolProperty("pausePrevious", false);
        m_RestoreOthersOnPop = GetBoolProperty("restoreOthersOnPop", true);
        m_TapToPop = GetBoolProperty("tapToPop", false);
        // Null when "focusInitial" finds no instance, which leaves the choice to "focusClear" in
        // WillShow.
        m_FocusInitial = level->FindEntity<InstanceEntity>(GetEntityIdProperty("focusInitial"));
        m_FocusClear = GetBoolProperty("focusClear", false);
        m_Sound = GetStringProperty("sound", "");
        m_PushSound = GetStringProperty("pushSound", UiScreenManager::DefaultSound);
        m_PopSound = GetStringProperty("popSound", UiScreenManager::DefaultSound);
        m_SwapSound = GetStringProperty("swapSound", UiScreenManager::DefaultSound);
        m_Standalone = GetBoolProperty("standalone", false);
        // Pieces that are empty, not numbers or name no layout drop out.
        const std::string showScreens = GetStringProperty("showScreens", "");
        std::size_t start = 0;
        // Example: "3,7" reads "3" (start 0, end 1), then "7" (start 2, end 3), and start 4 ends
        // the loop; a trailing comma yields one empty last piece.
        while (start <= showScreens.size() && !showScreens.empty())
        {
            std::size_t end = showScreens.find(',', start);
            if (end == std::string::npos)
                end = showScreens.size();
            const EntityId id(showScreens.substr(start, end - start));
            if (LevelLayoutEntity* layout = level->FindEntity<LevelLayoutEntity>(id))
                m_ShowScreens.insert(layout);
            start = end + 1;
        }

        // Every screen is hidden until the manager shows it.
        GetOwner()->SetPaused(true);
        GetOwner()->SetVisible(false);
        // Runs only here, so observers on entities created after activation are never told.
        CollectObservers();

        // Registered only when tapToPop is set; the listener still checks its own conditions on
        // every update.
        if (m_TapToPop)
            level->AddUpdateListener([this](const ZUtil::TimeStep& step) { UpdateTapToPop(step); },
                                     GetIntProperty("updatePriority", 0), false, 1);

        // Every non-empty sound, including the manager's defaults, is loaded on the layout at
        // activation.
        for (const std::string* sound : {&m_Sound, &m_PushSound, &m_PopSound, &m_SwapSound})
            if (!sound->empty())
                GetOwner()->LoadSoundSet(*sound);
    }

    void UiScreenBehaviour::CollectObservers()
    {
        // Called only from Activate after the level runtime has been checked, so level is not null
        // here.
        auto* level = dynamic_cast<LevelRuntime*>(GetRuntime());
        auto add = [this](const ComponentHolder& holder) {
            holder.ForEachComponent<IUiScreenObserver>(
                [this](IUiScreenObserver* observer) { m_Observers.push_back(observer); });
        };
        add(*GetOwner());
        level->ForEachLayerOfLayout(GetOwner(), [level, &add](LevelLayerEntity* layer) {
            add(*layer);
            level->ForEachInstanceOnLayer(layer, [&add](InstanceEntity* instance) { add(*instance); });
        });
    }

    void UiScreenBehaviour::WillShow()
    {
        LevelLayoutEntity* layout = GetOwner();
        layout->SetPaused(false);
        layout->SetVisible(true);
        if (!m_Sound.empty())
            layout->PlaySound(m_Sound, 1.0f);
        if (m_InputHelper)
        {
            // An instance to focus wins over "focusClear"; with neither set, the focus stays where
            // it was.
            if (m_FocusInitial)
                m_InputHelper->SetFocus(m_FocusInitial);
            else if (m_FocusClear)
                m_InputHelper->SetFocus(nullptr);
        }
        // Observers hear this only after the layout is unpaused and visible.
        for (IUiScreenObserver* observer : m_Observers)
            observer->OnScreenWillShow();
    }

    void UiScreenBehaviour::DidShow()
    {
        for (IUiScreenObserver* observer : m_Observers)
            observer->OnScreenDidShow();
    }

    void UiScreenBehaviour::WillHide()
    {
        // Pausing and hiding happen before the observers hear it, just as showing happens before
        // OnScreenWillShow.
        GetOwner()->SetPaused(true);
        GetOwner()->SetVisible(false);
        for (IUiScreenObserver* observer : m_Observers)
            observer->OnScreenWillHide();
    }

    void UiScreenBehaviour::DidHide()
    {
        for (IUiScreenObserver* observer : m_Observers)
            observer->OnScreenDidHide();
    }

    void UiScreenBehaviour::UpdateTapToPop(const ZUtil::TimeStep&)
    {
        // Acts only while this layout is the manager's screen at index 0 and the manager is idle,
        // so a press during a transition pops nothing.
        if (!m_TapToPop || !m_Manager || m_Manager->GetScreen(0) != GetOwner() || !m_Manager->IsIdle() ||
            !m_InputHelper)
            return;
        ProjectRuntime* project = GetProjectRuntime();
        BufferedPointerInput* pointers = project ? project->GetPointerInput() : nullptr;
        const BufferedPointerInput::PointerState* newest = pointers ? pointers->GetNewestDownPointer() : nullptr;
        // Anywhere on the screen: the press itself is the request.
        if (newest && newest->WasPressed())
            m_Manager->Pop(-1);
    }
}
