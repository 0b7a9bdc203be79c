#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/UI/IUiScreenObserver.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class IMultiPageController;
    class InputHelper;

    // Turns a layer into a page, or a run of pages: it slides sideways with
    // the current page, hides while out of view (whole-width pages only),
    // can rise or sink instead towards a special first or last page, and
    // focuses a chosen object when its screen shows on one of its pages.
    class UiPage : public BehaviourComponent<LevelLayerEntity>, public IUiScreenObserver
    {
    public:
        static constexpr int32_t UpdateOrder = -4;

        UiPage(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data);

        void OnScreenWillShow() override;
        void OnScreenWillHide() override {}

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        IMultiPageController* m_Controller = nullptr;
        InputHelper* m_InputHelper = nullptr;
        bool m_InitiallyVisible = true;
        float m_PageFirst = -1.0f;
        float m_PageLast = 999.0f;
        bool m_SpecialFirst = false;
        b2Vec2 m_SpecialFirstOffset{0.0f, 0.0f};
        bool m_SpecialLast = false;
        b2Vec2 m_SpecialLastOffset{0.0f, 0.0f};
    };
}
