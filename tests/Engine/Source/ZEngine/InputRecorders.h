/*
 * Recorders that attach to an Application's keyboard, joystick, pointer and touchpad registries
 * through its getters and push one line per callback into a shared EventLog, so an
 * application-level test can check which input reached which registry and in what order. Each
 * recorder keeps only a reference to the log, which must outlive it. Lines carry a device prefix
 * such as "keyboard.update", "key.down", "button.up", "pointer" or "touch", so several recorders
 * can share one log; phases and kinds are printed as plain integers and every time argument is
 * dropped.
 */
#pragma once
// Observers on the application's four registries that write what reaches
// them to one event log.
#include "AppTestSupport.h"
#include "ZEngine/Input/JoystickObserver.h"
#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZEngine/Input/KeyboardObserver.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"
#include "ZEngine/Input/PointerObserver.h"
#include "ZEngine/Input/PointerObserverRegistry.h"
#include "ZEngine/Input/TouchpadObserver.h"
#include "ZEngine/Input/TouchpadObserverRegistry.h"

#include <sstream>

namespace AppTest
{
    // Uses default stream formatting rather than fixed decimals, so 0.5 prints as "0.5" and 2 as
    // "2", and very large or very small values may switch to exponent form.
    inline std::string Position(const b2Vec2& p)
    {
        std::ostringstream text;
        text << "(" << p.x << "," << p.y << ")";
        return text.str();
    }

    class KeyboardRecorder : public ZEngine::KeyboardObserver
    {
    public:
        // The application is used only to find its keyboard registry; no reference to it is kept.
        KeyboardRecorder(ZEngine::Application& app, EventLog& log)
            : KeyboardObserver(app.GetKeyboardObserverRegistry()), m_Log(log)
        {
        }
        void Update(const ZUtil::TimeStep&) override { m_Log.push_back("keyboard.update"); }
        void OnKeyPressed(int32_t key, float) override { m_Log.push_back("key.down " + std::to_string(key)); }
        void OnKeyReleased(int32_t key, float) override { m_Log.push_back("key.up " + std::to_string(key)); }

    private:
        EventLog& m_Log;
    };

    class JoystickRecorder : public ZEngine::JoystickObserver
    {
    public:
        JoystickRecorder(ZEngine::Application& app, EventLog& log)
            : JoystickObserver(app.GetJoystickObserverRegistry()), m_Log(log)
        {
        }
        void Update(const ZUtil::TimeStep&) override { m_Log.push_back("joystick.update"); }
        // The value goes through a stream so it prints like Position's numbers, e.g. "-0.25" where
        // std::to_string would give "-0.250000".
        void OnAxisMoved(int joystick, int32_t axis, float value, float) override
        {
            std::ostringstream text;
            text << "axis " << joystick << " " << axis << " " << value;
            m_Log.push_back(text.str());
        }
        void OnButtonPressed(int joystick, int button, float) override
        {
            m_Log.push_back("button.down " + std::to_string(joystick) + " " + std::to_string(button));
        }
        void OnButtonReleased(int joystick, int button, float) override
        {
            m_Log.push_back("button.up " + std::to_string(joystick) + " " + std::to_string(button));
        }

    private:
        EventLog& m_Log;
    };

    class PointerRecorder : public ZEngine::PointerObserver
    {
    public:
        PointerRecorder(ZEngine::Application& app, EventLog& log)
            : PointerObserver(app.GetPointerObserverRegistry()), m_Log(log)
        {
        }
        void PreUpdate(const ZUtil::TimeStep&) override { m_Log.push_back("pointer.pre"); }
        void PostUpdate(const ZUtil::TimeStep&) override { m_Log.push_back("pointer.post"); }
        void OnPointerEvent(int slot, int phase, int kind, const b2Vec2& position, float) override
        {
            m_Log.push_back("pointer " + std::to_string(slot) + " phase " + std::to_string(phase) + " kind " +
                            std::to_string(kind) + " " + Position(position));
        }
        void OnScroll(float delta, float) override
        {
            std::ostringstream text;
            text << "scroll " << delta;
            m_Log.push_back(text.str());
        }

    private:
        EventLog& m_Log;
    };

    class TouchpadRecorder : public ZEngine::TouchpadObserver
    {
    public:
        TouchpadRecorder(ZEngine::Application& app, EventLog& log)
            : TouchpadObserver(app.GetTouchpadObserverRegistry()), m_Log(log)
        {
        }
        // Both frame markers are logged, each with its own prefix, so touchpad markers can be told
        // apart from the pointer's "pointer.pre" and "pointer.post" in a shared log.
        void PreUpdate(const ZUtil::TimeStep&) override { m_Log.push_back("touchpad.pre"); }
        void PostUpdate(const ZUtil::TimeStep&) override { m_Log.push_back("touchpad.post"); }
        void OnTouchEvent(int slot, int phase, const b2Vec2& position, float) override
        {
            m_Log.push_back("touch " + std::to_string(slot) + " phase " + std::to_string(phase) + " " +
                            Position(position));
        }

    private:
        EventLog& m_Log;
    };
}
