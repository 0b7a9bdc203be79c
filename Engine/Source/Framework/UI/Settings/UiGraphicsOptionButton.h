#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"
#include "Framework/UI/IUiScreenObserver.h"

#include <cstdint>

namespace ZEngine
{
    class IPlatformSupport;
}

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InputHelper;
    class InstanceEntity;
    class LevelRuntime;

    // What the four buttons of the graphics options share: each holds one
    // pending choice of a window setting, read from the platform (at every
    // screen show, and at activation unless told otherwise), changed by a
    // press or, while the button has the shown focus, by "left" and "right"
    // (which therefore no longer move the focus sideways), and shown as the
    // object's text. Nothing reaches the platform until the apply button
    // hands the choices over.
    class UiGraphicsOptionButton : public BehaviourComponent<InstanceEntity>,
                                   public IUiButtonResponder,
                                   public IUiScreenObserver
    {
    public:
        // The order key of the update listener: after the input bindings'
        // frame has been read.
        static constexpr int32_t UpdateOrder = 2000;

        UiGraphicsOptionButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data,
                               bool refreshAtActivation);

        // Reads the platform's current setting into the choice, then shows it.
        virtual void Refresh() = 0;
        // Changes the choice n places (negative: backwards), then shows it;
        // Step(0) only shows it.
        virtual void Step(int32_t n) = 0;

        void OnScreenWillShow() override { Refresh(); }
        void OnScreenWillHide() override {}

    protected:
        // Null when the application has none.
        ZEngine::IPlatformSupport* GetPlatformSupport() const;

        LevelRuntime* m_Level;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        bool m_RefreshAtActivation;
        InputHelper* m_InputHelper = nullptr;
    };
}
