#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

#include <string>

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // A button of the language menu ("UiLanguageChangeButton", on objects): a
    // press stores "language" (codes in order of preference, comma-separated;
    // empty: the system's languages) as the user's choice, applies it and
    // builds the current level again behind a fade, so every text is made
    // anew in that language.
    class UiLanguageChangeButton : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiLanguageChangeButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnButtonActivated() override;

    private:
        void Activate();

        LevelRuntime* m_Level;
        std::string m_Language;
    };
}
