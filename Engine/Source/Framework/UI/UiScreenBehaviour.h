#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"

#include <set>
#include <string>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InputHelper;
    class InstanceEntity;
    class IUiScreenObserver;
    class UiScreenManager;

    // Makes its layout a screen of the level's screen manager and says how
    // it behaves on the stack: what its push pauses, which sounds its
    // requests play, where the focus goes when it shows, whether a tap pops
    // it and which standalone overlays accompany it. It carries out the four
    // visibility steps on its layout and passes each on to the screen's
    // observers. Every screen starts paused and invisible until the manager
    // shows it.
    class UiScreenBehaviour : public BehaviourComponent<LevelLayoutEntity>
    {
    public:
        using ScreenSet = std::set<LevelLayoutEntity*>;

        UiScreenBehaviour(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);
        ~UiScreenBehaviour() override;

        // Unpauses and shows the layout, plays "sound", moves the focus and
        // tells the observers.
        void WillShow();
        void DidShow();
        // Pauses and hides the layout (a transition shows it again while it
        // moves out) and tells the observers.
        void WillHide();
        void DidHide();

        bool IsStandalone() const { return m_Standalone; }
        bool GetPauseOthers() const { return m_PauseOthers; }
        bool GetPausePhysics() const { return m_PausePhysics; }
        bool GetPausePrevious() const { return m_PausePrevious; }
        bool GetRestoreOthersOnPop() const { return m_RestoreOthersOnPop; }
        bool GetTapToPop() const { return m_TapToPop; }
        const std::string& GetPushSound() const { return m_PushSound; }
        const std::string& GetPopSound() const { return m_PopSound; }
        const std::string& GetSwapSound() const { return m_SwapSound; }
        const ScreenSet& GetShowScreens() const { return m_ShowScreens; }
        const std::vector<IUiScreenObserver*>& GetObservers() const { return m_Observers; }
        InstanceEntity* GetFocusInitial() const { return m_FocusInitial; }
        void SetFocusInitial(InstanceEntity* instance) { m_FocusInitial = instance; }

    private:
        void Activate();
        void UpdateTapToPop(const ZUtil::TimeStep& step);
        void CollectObservers();

        UiScreenManager* m_Manager = nullptr;
        InputHelper* m_InputHelper = nullptr;
        bool m_PauseOthers = false;
        bool m_PausePhysics = false;
        bool m_PausePrevious = false;
        bool m_RestoreOthersOnPop = true;
        bool m_TapToPop = false;
        InstanceEntity* m_FocusInitial = nullptr;
        bool m_FocusClear = false;
        std::string m_Sound;
        // Until activation the manager's default, as the properties' own.
        std::string m_PushSound = "ui-whip-on";
        std::string m_PopSound = "ui-whip-on";
        std::string m_SwapSound = "ui-whip-on";
        bool m_Standalone = false;
        ScreenSet m_ShowScreens;
        std::vector<IUiScreenObserver*> m_Observers;
    };
}
