#pragma once
#include "ZEngine/Input/InputCodes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace App
{
    class BufferedJoystickInput;
    class BufferedKeyboardInput;
    class PersistentData;

    // One binding of an action: a key, a joystick button, a range of a
    // joystick axis, or nothing. Evaluated against the buffered inputs when
    // asked; joystick bindings match on every joystick.
    class IInputVector
    {
    public:
        virtual ~IInputVector() = default;
        virtual bool IsDown() const = 0;
        // At the previous step.
        virtual bool WasDown() const = 0;
        // 0 on the step it went down, -1 while not held.
        virtual int GetHeldSteps() const = 0;
        // As the options screen shows it.
        virtual std::string GetName() const = 0;
        // Reads the kind's own fields from the keys below prefix (0 when
        // missing).
        virtual void Load(PersistentData& data, const std::string& prefix) = 0;
        // Writes prefix + "/type" and the kind's fields (not committed).
        virtual void Save(PersistentData& data, const std::string& prefix) const = 0;
    };

    // The "/type" codes of stored bindings.
    namespace InputVectorTypes
    {
        constexpr int32_t Key = ZEngine::PackInputCode("key");
        constexpr int32_t JoyButton = ZEngine::PackInputCode("jbut");
        constexpr int32_t JoyAxis = ZEngine::PackInputCode("jaxs");
        constexpr int32_t None = ZEngine::PackInputCode("none");
    }

    std::unique_ptr<IInputVector> MakeKeyInput(BufferedKeyboardInput* keyboard, int32_t keyCode);
    // button is 0-based.
    std::unique_ptr<IInputVector> MakeJoyButtonInput(BufferedJoystickInput* joystick, int button);
    // Down while the axis value v satisfies min <= v <= max (values run from
    // -100 to 100).
    std::unique_ptr<IInputVector> MakeJoyAxisInput(BufferedJoystickInput* joystick, int32_t axisId, float min,
                                                   float max);
    std::unique_ptr<IInputVector> MakeNullInput();

    // The binding stored below prefix, or fallback when the slot holds no
    // known "/type" (a null binding when fallback is null too).
    std::unique_ptr<IInputVector> LoadInputVector(PersistentData& data, BufferedKeyboardInput* keyboard,
                                                  BufferedJoystickInput* joystick, const std::string& prefix,
                                                  std::unique_ptr<IInputVector> fallback);
}
