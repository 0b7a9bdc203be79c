#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

#include <cstdint>

namespace App
{
    class LevelLayoutEntity;
    class LevelRuntime;
    class UiScreenManager;

    // What the screen push, pop, swap and pop-push buttons share: on each
    // completed press of the button on the same object they make one request
    // of the level's screen manager. A press is dropped, not deferred, when
    // the level has no manager, when the screen the button needs is missing,
    // or refused (the level's main layout, when it is no screen: showing it
    // would leave nothing that answers), or while the manager is still busy
    // with an earlier request. A screen missing or refused is logged once,
    // at activation.
    class UiScreenNavigationBehaviour : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        using IUiButtonResponder::OnButtonActivated;
        void OnButtonActivated() override;

        UiScreenManager* GetManager() const { return m_Manager; }
        LevelLayoutEntity* GetScreen() const { return m_Screen; }
        // A transition type: 1 swipe (the default), -1 the screens' own
        // animations, 2 to 4 edge slides, anything else none.
        int32_t GetAnimate() const { return m_Animate; }
        bool IsModal() const { return m_Modal; }

    protected:
        // Which properties the member reads at set-up.
        static constexpr int ReadsScreen = 1;
        static constexpr int ReadsAnimate = 2;
        static constexpr int ReadsModal = 4;

        UiScreenNavigationBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data, int reads);

        // The member's one request; the manager is idle.
        virtual void MakeRequest(UiScreenManager& manager) = 0;

    private:
        void Activate();
        void CheckScreen(const LevelRuntime& level);

        int m_Reads;
        UiScreenManager* m_Manager = nullptr;
        // Null when "screen" names no layout, or is refused.
        LevelLayoutEntity* m_Screen = nullptr;
        int32_t m_Animate = 1;
        bool m_Modal = false;
    };
}
