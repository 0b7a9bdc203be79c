/*
 * Eases the owner's scale towards the scale of the button's state. The state listener calls only
 * set the target, and a per-frame update registered at set-up moves both axes a bounded step
 * towards it unless the owner is paused.
 */
#include "Framework/UI/Buttons/UiButtonScaleBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>

namespace App
{
    namespace
    {
        // Seconds for the scale to move by one unit.
        constexpr float SecondsPerUnit = 0.35f;

        // Steps without overshoot: from 0.93 towards 0.9 by 0.048 gives 0.9, not 0.882.
        float MoveTowards(float value, float target, float step)
        {
            if (value < target)
                return std::min(value + step, target);
            if (value > target)
                return std::max(value - step, target);
            return value;
        }
    }

    UiButtonScaleBehaviour::UiButtonScaleBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiButtonScaleBehaviour::Activate()
    {
        GetOwner()->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
        m_UpScale = GetFloatProperty("upScale", 1.0f);
        m_DownScale = GetFloatProperty("downScale", 0.9f);
        m_DisabledScale = GetFloatProperty("disabledScale", 1.0f);
        // Starts at 1.0 rather than upScale, so a state change that came before this call is
        // overwritten.
        m_Target = 1.0f;
    }

    void UiButtonScaleBehaviour::Update(const ZUtil::TimeStep& step)
    {
        InstanceEntity* owner = GetOwner();
        if (owner->IsEffectivelyPaused(true))
            return;
        // At 60 frames a second the step is (1/60)/0.35 ≈ 0.048, so going from 1.0 to 0.9 takes
        // three frames.
        const float maxStep = step.GetDelta() / SecondsPerUnit;
        const b2Vec2 scale = owner->GetScale();
        owner->SetScale(MoveTowards(scale.x, m_Target, maxStep), MoveTowards(scale.y, m_Target, maxStep));
    }
}
