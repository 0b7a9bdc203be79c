#pragma once
#include "Framework/UI/Buttons/UiButtonBase.h"

#include <array>
#include <string>
#include <vector>

namespace App
{
    class AnimationInstance;
    class IUiToggleButtonListener;
    class IUiToggleButtonResponder;
    class LevelRuntime;

    // The on/off switch of the menus and the button of a tab bar
    // ("UiToggleButtonBehaviour", on objects). It is pressed, held, disabled
    // and focused like any button, but a press asks its object's first
    // IUiToggleButtonResponder to switch (off when on, else on), tells every
    // IUiToggleButtonListener, and then shows what the responder reports:
    // the responder owns the truth. It asks again every visible, unpaused
    // frame, so a setting changed elsewhere shows at once.
    //
    // Its looks are the owner's animations "upOn"/"upOff", "downOn"/
    // "downOff", "disabledOn"/"disabledOff", each else under its hyphenated
    // name ("up-on" ...); none leaves the sprite without an animation.
    class UiToggleButtonBehaviour : public UiButtonBase
    {
    public:
        UiToggleButtonBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        bool IsOn() const { return m_On; }
        // on = the responder's answer (off without one); the looks follow a
        // change.
        void RefreshState();

    protected:
        void ShowUpState() override { ShowCurrentVisual(); }
        void ShowDownState() override { ShowCurrentVisual(); }
        void ShowDisabledState() override { ShowCurrentVisual(); }
        void OnPressed(int sourceMask) override;

    private:
        // Indices of the looks: visual state * 2, + 1 for off.
        static constexpr int LookCount = 6;

        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void ShowCurrentVisual();
        AnimationInstance* FindToggleAnimation(const std::string& first, const std::string& second);

        LevelRuntime* m_Level;
        IUiToggleButtonResponder* m_Responder = nullptr;
        std::vector<IUiToggleButtonListener*> m_Listeners;
        // Until activation nothing is shown; the first look follows the
        // responder's first answer.
        bool m_On = true;
        std::array<AnimationInstance*, LookCount> m_Looks{};
    };
}
