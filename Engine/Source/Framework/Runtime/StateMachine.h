#pragma once
#include <array>

namespace ZUtil
{
    class TimeStep;
}

namespace ZRenderer
{
    class IRenderer;
}

namespace App
{
    // N numbered states of an owner, each with optional Enter, Update,
    // Render and Exit callbacks. A requested state becomes current at the
    // next step; an Enter that requests another state is followed at once,
    // so a chain of such states is passed through within one step.
    template <class T, int N>
    class StateMachine
    {
    public:
        using Enter = void (T::*)();
        using Update = bool (T::*)(const ZUtil::TimeStep&);
        using Render = void (T::*)(ZRenderer::IRenderer*);
        using Exit = void (T::*)();

        explicit StateMachine(int requested) : m_Requested(requested) {}

        void RequestState(int index) { m_Requested = index; }
        int GetCurrentState() const { return m_Current; }
        int GetRequestedState() const { return m_Requested; }

        // Any callback may be null.
        void SetState(int index, Enter enter, Update update, Render render, Exit exit)
        {
            m_States[index] = State{enter, update, render, exit};
        }

        bool Step(const ZUtil::TimeStep& step)
        {
            T* owner = static_cast<T*>(this);
            while (m_Requested != m_Current)
            {
                if (m_Current >= 0 && m_States[m_Current].exit)
                    (owner->*m_States[m_Current].exit)();
                m_Current = m_Requested;
                if (m_Current >= 0 && m_States[m_Current].enter)
                    (owner->*m_States[m_Current].enter)();
            }
            if (m_Current < 0 || !m_States[m_Current].update)
                return false;
            return (owner->*m_States[m_Current].update)(step);
        }

        void RenderState(ZRenderer::IRenderer* renderer)
        {
            if (m_Current >= 0 && m_States[m_Current].render)
                (static_cast<T*>(this)->*m_States[m_Current].render)(renderer);
        }

    private:
        struct State
        {
            Enter enter = nullptr;
            Update update = nullptr;
            Render render = nullptr;
            Exit exit = nullptr;
        };

        int m_Current = -1;
        int m_Requested;
        std::array<State, N> m_States{};
    };
}
