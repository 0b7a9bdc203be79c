#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Toggles/IUiToggleButtonResponder.h"

#include <string>

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // The music switch behind a toggle button ("ToggleMusicBehaviour",
    // on objects): the project's music switch, stored as "enableMusic" and
    // committed at once; "toggleOnSound" or "toggleOffSound" plays after
    // the change.
    class ToggleMusicBehaviour : public BehaviourComponent<InstanceEntity>, public IUiToggleButtonResponder
    {
    public:
        ToggleMusicBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        bool IsOn() override;
        void OnToggledOn() override;
        void OnToggledOff() override;

    private:
        void Activate();
        void Play(const std::string& name);
        void Commit();

        LevelRuntime* m_Level;
        std::string m_OnSound;
        std::string m_OffSound;
    };
}
