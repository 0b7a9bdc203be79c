#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

#include <string>
#include <vector>

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // A button that opens a link outside the game ("UiOpenUrlBehaviour", on
    // objects): "url", then "url2", "url3" ... up to the first empty one are
    // the candidates (string-library keys with "lookupString"); a press opens
    // the first one the platform accepts.
    class UiOpenUrlBehaviour : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiOpenUrlBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnButtonActivated() override;

        const std::vector<std::string>& GetLinks() const { return m_Links; }

    private:
        void Activate();

        LevelRuntime* m_Level;
        std::vector<std::string> m_Links;
        bool m_PreferModal = false;
    };
}
