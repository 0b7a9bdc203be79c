#pragma once
#include <cstdint>

namespace ZUtil
{
    class TimeStep;
}

namespace ZEngine
{
    class KeyboardObserverRegistry;
    template <class TObserver>
    class ObserverSet;

    // Anything that wants key presses and releases; registers itself with its
    // registry (when given one) for as long as it lives.
    class KeyboardObserver
    {
    public:
        explicit KeyboardObserver(KeyboardObserverRegistry* registry);
        virtual ~KeyboardObserver();
        KeyboardObserver(const KeyboardObserver&) = delete;
        KeyboardObserver& operator=(const KeyboardObserver&) = delete;

        virtual void Update(const ZUtil::TimeStep& step) = 0;
        virtual void OnKeyPressed(int32_t keyCode, float time) = 0;
        virtual void OnKeyReleased(int32_t keyCode, float time) = 0;

        KeyboardObserverRegistry* GetRegistry() const { return m_Registry; }

    private:
        friend class ObserverSet<KeyboardObserver>;
        KeyboardObserverRegistry* m_Registry;
    };
}
