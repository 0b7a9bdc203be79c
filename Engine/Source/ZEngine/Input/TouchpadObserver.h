#pragma once
#include <box2d/b2_math.h>

#include "ZEngine/Input/PointerPhase.h"

namespace ZUtil
{
    class TimeStep;
}

namespace ZEngine
{
    class TouchpadObserverRegistry;
    template <class TObserver>
    class ObserverSet;

    // Anything that wants the contacts of an indirect touch surface (slots 0
    // to 3, phases as for pointers); registers itself while it lives.
    class TouchpadObserver
    {
    public:
        explicit TouchpadObserver(TouchpadObserverRegistry* registry);
        virtual ~TouchpadObserver();
        TouchpadObserver(const TouchpadObserver&) = delete;
        TouchpadObserver& operator=(const TouchpadObserver&) = delete;

        // Before the frame's tasks run; nothing by default.
        virtual void PreUpdate(const ZUtil::TimeStep& step);
        // After every task has run.
        virtual void PostUpdate(const ZUtil::TimeStep& step) = 0;
        virtual void OnTouchEvent(int slot, int phase, const b2Vec2& position, float time) = 0;

        TouchpadObserverRegistry* GetRegistry() const { return m_Registry; }

    private:
        friend class ObserverSet<TouchpadObserver>;
        TouchpadObserverRegistry* m_Registry;
    };
}
