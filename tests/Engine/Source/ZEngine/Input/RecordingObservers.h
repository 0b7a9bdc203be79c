/*
 * Test observers for the keyboard, joystick, pointer and touchpad registries that append one text
 * line per callback to a caller-owned Log, plus the Num and PhaseName formatters they share and
 * one fixed frame step. Each observer hands its registry to the base constructor and keeps only a
 * reference to the log, so the log must outlive it. Several observers can write interleaved lines
 * into one log, which shows the order in which calls arrived. Times are printed in the key,
 * pointer-event and touch lines; the joystick and scroll lines drop them.
 */
#pragma once
#include <string>
#include <vector>

#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"
#include "ZEngine/Input/PointerObserverRegistry.h"
#include "ZEngine/Input/TouchpadObserverRegistry.h"
#include "ZUtil/TimeStep.h"

// Observers that write every call into a shared log as one line of text, so
// a test can compare what reached them (and in which order) with a table.
namespace InputTest
{
    using Log = std::vector<std::string>;

    // Starts from std::to_string's six fixed decimals, then strips trailing zeros and a bare
    // point: 0.1f gives "0.100000" and then "0.1", 1.0f gives "1.000000", "1." and then "1", and 0
    // gives "0".
    inline std::string Num(float value)
    {
        std::string text = std::to_string(value);
        // std::to_string of a float always writes a point, so the search for the last non-zero
        // stops at it at worst: 10.0f keeps "10." here and only the point is dropped below.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    }

    class RecordingKeyboardObserver : public ZEngine::KeyboardObserver
    {
    public:
        // The name is prepended with no separator, so a name of "k1." yields lines like "k1.press
        // 5 @0.5", while the default empty name leaves the bare verb.
        RecordingKeyboardObserver(ZEngine::KeyboardObserverRegistry* registry, Log& log, std::string name = "")
            : KeyboardObserver(registry), m_Log(log), m_Name(std::move(name)) {}
        void Update(const ZUtil::TimeStep&) override { m_Log.push_back(m_Name + "update"); }
        void OnKeyPressed(int32_t key, float time) override
        {
            m_Log.push_back(m_Name + "press " + std::to_string(key) + " @" + Num(time));
        }
        void OnKeyReleased(int32_t key, float time) override
        {
            m_Log.push_back(m_Name + "release " + std::to_string(key) + " @" + Num(time));
        }

    private:
        Log& m_Log;
        std::string m_Name;
    };

    class RecordingJoystickObserver : public ZEngine::JoystickObserver
    {
    public:
        RecordingJoystickObserver(ZEngine::JoystickObserverRegistry* registry, Log& log)
            : JoystickObserver(registry), m_Log(log) {}
        void Update(const ZUtil::TimeStep&) override { m_Log.push_back("update"); }
        // The last float argument is ignored, so axis lines carry joystick/axis and value but no
        // time.
        void OnAxisMoved(int joystick, int32_t axis, float value, float) override
        {
            m_Log.push_back("axis " + std::to_string(joystick) + "/" + std::to_string(axis) + " " + Num(value));
        }
        void OnButtonPressed(int joystick, int button, float) override
        {
            m_Log.push_back("press " + std::to_string(joystick) + "/" + std::to_string(button));
        }
        void OnButtonReleased(int joystick, int button, float) override
        {
            m_Log.push_back("release " + std::to_string(joystick) + "/" + std::to_string(button));
        }

    private:
        Log& m_Log;
    };

    // Indexes 0 to 3 map to the names in the table, and any other value falls back to "phase" plus
    // the number (7 gives "phase7"), so an unexpected phase still reads clearly in a failing
    // comparison.
    inline std::string PhaseName(int phase)
    {
        static const char* names[] = {"up", "down", "move", "cancel"};
        return phase >= 0 && phase < 4 ? names[phase] : "phase" + std::to_string(phase);
    }

    class RecordingPointerObserver : public ZEngine::PointerObserver
    {
    public:
        RecordingPointerObserver(ZEngine::PointerObserverRegistry* registry, Log& log)
            : PointerObserver(registry), m_Log(log) {}
        // Pre and post log bare markers so a test can see where pointer events fall relative to
        // the frame.
        void PreUpdate(const ZUtil::TimeStep&) override { m_Log.push_back("pre"); }
        void PostUpdate(const ZUtil::TimeStep&) override { m_Log.push_back("post"); }
        void OnPointerEvent(int slot, int phase, int kind, const b2Vec2& p, float time) override
        {
            m_Log.push_back(PhaseName(phase) + " slot " + std::to_string(slot) + " kind " + std::to_string(kind) +
                            " (" + Num(p.x) + "," + Num(p.y) + ") @" + Num(time));
        }
        void OnScroll(float delta, float) override { m_Log.push_back("scroll " + Num(delta)); }

    private:
        Log& m_Log;
    };

    class RecordingTouchpadObserver : public ZEngine::TouchpadObserver
    {
    public:
        RecordingTouchpadObserver(ZEngine::TouchpadObserverRegistry* registry, Log& log)
            : TouchpadObserver(registry), m_Log(log) {}
        // Only PostUpdate is recorded, so a touchpad log shows "post" but no pre marker.
        void PostUpdate(const ZUtil::TimeStep&) override { m_Log.push_back("post"); }
        void OnTouchEvent(int slot, int phase, const b2Vec2& p, float time) override
        {
            m_Log.push_back(PhaseName(phase) + " slot " + std::to_string(slot) + " (" + Num(p.x) + "," + Num(p.y) +
                            ") @" + Num(time));
        }

    private:
        Log& m_Log;
    };

    // A function-local static, built on first call, so every caller gets the same TimeStep object.
    inline const ZUtil::TimeStep& Frame()
    {
        static const ZUtil::TimeStep step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
        return step;
    }
}
