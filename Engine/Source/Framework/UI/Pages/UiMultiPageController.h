#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/ListenerMap.h"
#include "Framework/UI/Pages/IMultiPageController.h"

#include <box2d/b2_math.h>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class BufferedPointerInput;

    // Paging where every page is exactly one view width: pointer 0 drags the
    // pages anywhere on the screen, a release picks the previous, the same
    // or the next page, and the current page then runs to the target at a
    // fixed speed. Listeners hear the page once each time it lands.
    class UiMultiPageController : public BehaviourComponent<LevelLayoutEntity>, public IMultiPageController
    {
    public:
        static constexpr int32_t UpdateOrder = -5;
        // World units the pointer travels before a drag takes hold.
        static constexpr float DragThreshold = 15.0f;
        static constexpr float PagesPerSecond = 4.0f;
        static constexpr float FlickTime = 0.2f;

        UiMultiPageController(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        bool IsDiscrete() const override { return true; }
        float GetPageOffset(float first, float last) const override;
        void SetPageImmediate(float page) override;
        void SetTargetPage(float page) override;
        float GetCurrentPage() const override { return m_CurrentPage; }
        float GetTargetPage() const override { return m_TargetPage; }
        bool IsPageInRange(float value) const override { return m_PageMin <= value && value <= m_PageMax; }
        void AddPageListener(PageListener listener, int order, bool once) override;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void Release(float pointerX, float lastStepX);
        // A page number of the data, held within PageLimit with one warning.
        float ReadPage(const char* key, float defaultValue) const;
        float ViewWidth() const;

        BufferedPointerInput* m_PointerInput = nullptr;
        ListenerMap<float> m_PageListeners;
        float m_PageMin = -1.0f;
        float m_PageMax = 999.0f;
        float m_CurrentPage = 0.0f;
        float m_TargetPage = 0.0f;
        b2Vec2 m_PressPosition{0.0f, 0.0f};
        bool m_Dragging = false;
        float m_PressTime = 0.0f;
        float m_PageAtPress = 0.0f;
    };
}
