#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/UI/Pages/PageShownAmount.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class IMultiPageController;

    // Slides a layer in from an offset (in view sizes) as the view nears its
    // pages, easing as it arrives, and back out as the view leaves them.
    class UiPageMove : public BehaviourComponent<LevelLayerEntity>
    {
    public:
        UiPageMove(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        IMultiPageController* m_Controller = nullptr;
        PageShownAmount m_Shown;
        bool m_PauseOnHidden = true;
        b2Vec2 m_Move{0.0f, 0.0f};
    };
}
