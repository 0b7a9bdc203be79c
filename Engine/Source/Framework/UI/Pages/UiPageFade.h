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

    // Fades a layer in as the view nears its pages and out as it leaves
    // them; a fully faded layer is hidden and, by default, paused.
    class UiPageFade : public BehaviourComponent<LevelLayerEntity>
    {
    public:
        UiPageFade(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        IMultiPageController* m_Controller = nullptr;
        PageShownAmount m_Shown;
        bool m_PauseOnHidden = true;
    };
}
