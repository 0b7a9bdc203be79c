#pragma once
#include <box2d/b2_math.h>

#include "ZEngine/Input/PointerPhase.h"

namespace ZUtil
{
    class TimeStep;
}

namespace ZEngine
{
    class PointerObserverRegistry;
    template <class TObserver>
    class ObserverSet;

    // Anything that wants pointer contacts (slots 0 to 11) and the wheel;
    // registers itself with its registry (when given one) while it lives.
    class PointerObserver
    {
    public:
        explicit PointerObserver(PointerObserverRegistry* registry);
        virtual ~PointerObserver();
        PointerObserver(const PointerObserver&) = delete;
        PointerObserver& operator=(const PointerObserver&) = delete;

        // Before the frame's tasks run; nothing by default.
        virtual void PreUpdate(const ZUtil::TimeStep& step);
        // After every task has run.
        virtual void PostUpdate(const ZUtil::TimeStep& step) = 0;
        virtual void OnPointerEvent(int slot, int phase, int kind, const b2Vec2& position, float time) = 0;
        virtual void OnScroll(float delta, float time) = 0;

        PointerObserverRegistry* GetRegistry() const { return m_Registry; }

    private:
        friend class ObserverSet<PointerObserver>;
        PointerObserverRegistry* m_Registry;
    };
}
