#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Toggles/IUiToggleButtonResponder.h"

#include <string>

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // The sound-effects switch behind a toggle button ("ToggleSoundBehaviour",
    // on objects): the project's sound switch, stored as "enableSound" and
    // committed at once. "toggleOffSound" plays before the sound goes off,
    // "toggleOnSound" once it is back.
    class ToggleSoundBehaviour : public BehaviourComponent<InstanceEntity>, public IUiToggleButtonResponder
    {
    public:
        ToggleSoundBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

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
