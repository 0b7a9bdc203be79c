#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"

#include <vector>

namespace App
{
    class UiScreenManager;
    class UiTabButtonBehaviour;

    // Numbers the tabs on its layout and keeps exactly one of them on:
    // selecting a tab turns the previous one off.
    class UiTabController : public BehaviourComponent<LevelLayoutEntity>
    {
    public:
        UiTabController(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        UiScreenManager* GetManager() const { return m_Manager; }
        void SelectTab(int32_t index);
        int32_t GetCurrent() const { return m_Current; }

    private:
        void Activate();
        void Gather(ComponentHolder& holder);

        UiScreenManager* m_Manager = nullptr;
        std::vector<UiTabButtonBehaviour*> m_Tabs;
        int32_t m_Current = -1;
    };
}
