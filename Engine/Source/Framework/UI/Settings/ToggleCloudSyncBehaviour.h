#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Toggles/IUiToggleButtonResponder.h"

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // The cloud-synchronisation switch behind a toggle button
    // ("ToggleCloudSyncBehaviour", on objects): the project's switch, stored
    // as "enableCloud" and committed only when it changes.
    class ToggleCloudSyncBehaviour : public BehaviourComponent<InstanceEntity>, public IUiToggleButtonResponder
    {
    public:
        ToggleCloudSyncBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        bool IsOn() override;
        void OnToggledOn() override;
        void OnToggledOff() override;

    private:
        LevelRuntime* m_Level;
    };
}
