/*
 * Queues Activate on a level runtime to record the owner's base half size and scale, preferring
 * the child transform's local scale when the owner has one. Each setter keeps the two factors
 * reciprocal and calls Apply, which multiplies those recorded bases by the factors. Apply reads
 * only state kept here, so calling it directly reapplies the current factors.
 */
#include "Framework/Behaviours/SquashStretchBehaviour.h"

#include "Framework/Behaviours/ChildTransformBehaviour.h"
#include "Framework/Entities/AlmostEqual.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    namespace
    {
        // 1/k, and 0 for k within 100 units in the last place of 0.
        float Reciprocal(float k) { return AlmostEqual(k, 0.0f) ? 0.0f : 1.0f / k; }
    }

    SquashStretchBehaviour::SquashStretchBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                   SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // Only a level runtime queues Activate, at order 0; under any other runtime the bases stay
        // (1, 1) and no child transform is looked up.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    void SquashStretchBehaviour::Activate()
    {
        InstanceEntity* owner = GetOwner();
        m_ChildTransform = owner->FindComponent<ChildTransformBehaviour>();
        m_BaseHalfSize = owner->GetHalfSize();
        m_BaseScale = m_ChildTransform ? m_ChildTransform->GetLocalScale() : owner->GetScale();
    }

    void SquashStretchBehaviour::SetSquash(float k)
    {
        // An exact match with the current factor skips Apply, so the owner's size or scale is not
        // rewritten.
        if (k == m_XFactor)
            return;
        m_XFactor = k;
        // Example: SetSquash(2) gives factors 2 and 0.5; SetSquash(0) gives 0 and 0, because
        // Reciprocal maps near-zero values to 0.
        m_YFactor = Reciprocal(k);
        Apply();
    }

    void SquashStretchBehaviour::SetStretch(float k)
    {
        if (k == m_YFactor)
            return;
        m_YFactor = k;
        m_XFactor = Reciprocal(k);
        Apply();
    }

    void SquashStretchBehaviour::Apply()
    {
        InstanceEntity* owner = GetOwner();
        // A mode other than 0 or 1 leaves the owner unchanged.
        if (m_Mode == HalfSizeMode)
            owner->SetHalfSize(m_BaseHalfSize.x * m_XFactor, m_BaseHalfSize.y * m_YFactor);
        else if (m_Mode == ScaleMode)
        {
            const b2Vec2 scale(m_BaseScale.x * m_XFactor, m_BaseScale.y * m_YFactor);
            if (m_ChildTransform)
                m_ChildTransform->SetLocalScale(scale);
            else
                owner->SetScale(scale);
        }
    }
}
