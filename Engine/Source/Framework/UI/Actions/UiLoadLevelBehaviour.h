#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"
#include "ZUtil/Colour.h"

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // A button that leaves for another level ("UiLoadLevelBehaviour", on
    // objects): a press freezes the button's layout and asks the project for
    // "level", fading out over "fadeOutTime" to "fadeColour" and in over
    // "fadeInTime" (at once with "instant"; fades beyond a minute, or
    // negative ones, are refused with a warning and 0.35 s is used). A level
    // that cannot be switched to (not listed, its file refused or missing)
    // is reported and nothing is frozen: the screen answers as before.
    class UiLoadLevelBehaviour : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiLoadLevelBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnButtonActivated() override;

    private:
        void Activate();

        LevelRuntime* m_Level;
        EntityId m_LevelId;
        bool m_Instant = false;
        float m_FadeOutTime = 0.0f;
        float m_FadeInTime = 0.0f;
        ZUtil::Colour<float> m_FadeColour{0.0f, 0.0f, 0.0f, 0.0f};
    };
}
