#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class AnimationInstance;
    class InstanceEntity;

    // The skeleton of a game behaviour ("EmptyBehaviour", on objects): it
    // takes every step one takes (deferred set-up, a frame listener, a
    // physics pre-step listener, the owner's "idle" and "walk" animations)
    // and changes nothing in the level.
    class EmptyBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        EmptyBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        AnimationInstance* GetIdleAnimation() const { return m_IdleAnimation; }
        AnimationInstance* GetWalkAnimation() const { return m_WalkAnimation; }
        bool IsActivated() const { return m_Activated; }

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void OnPreStep(const ZUtil::TimeStep& step);

        bool m_Activated = false;
        AnimationInstance* m_IdleAnimation = nullptr;
        AnimationInstance* m_WalkAnimation = nullptr;
    };
}
