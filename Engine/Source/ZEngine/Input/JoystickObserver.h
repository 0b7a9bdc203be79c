#pragma once
#include <cstdint>

namespace ZUtil
{
    class TimeStep;
}

namespace ZEngine
{
    class JoystickObserverRegistry;
    template <class TObserver>
    class ObserverSet;

    // Anything that wants joystick axes and buttons; registers itself with its
    // registry (when given one) for as long as it lives.
    class JoystickObserver
    {
    public:
        explicit JoystickObserver(JoystickObserverRegistry* registry);
        virtual ~JoystickObserver();
        JoystickObserver(const JoystickObserver&) = delete;
        JoystickObserver& operator=(const JoystickObserver&) = delete;

        virtual void Update(const ZUtil::TimeStep& step) = 0;
        virtual void OnAxisMoved(int joystick, int32_t axisId, float value, float time) = 0;
        virtual void OnButtonPressed(int joystick, int button, float time) = 0;
        virtual void OnButtonReleased(int joystick, int button, float time) = 0;

        JoystickObserverRegistry* GetRegistry() const { return m_Registry; }

    private:
        friend class ObserverSet<JoystickObserver>;
        JoystickObserverRegistry* m_Registry;
    };
}
