#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/IButtonStateListener.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{

    // Shrinks the button's object while it is held: the scale moves towards
    // the target of the button's state at 1/0.35 units a second, and from
    // set-up on towards 1.0 until the first state change.
    class UiButtonScaleBehaviour : public BehaviourComponent<InstanceEntity>, public IButtonStateListener
    {
    public:
        UiButtonScaleBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnButtonUp() override { m_Target = m_UpScale; }
        void OnButtonDown() override { m_Target = m_DownScale; }
        void OnButtonDisabled() override { m_Target = m_DisabledScale; }
        float GetTarget() const { return m_Target; }

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        float m_UpScale = 1.0f;
        float m_DownScale = 0.9f;
        float m_DisabledScale = 1.0f;
        float m_Target = 1.0f;
    };
}
