/*
 * Implements the four kinds of IInputVector binding (keyboard key, joystick button, joystick axis
 * range, none), plus the factories that make them and LoadInputVector, which rebuilds a binding
 * from settings. Each binding keeps a raw pointer to its buffered input and asks it for the state
 * on every call, so the answers follow the input's current step. Joystick kinds check each
 * connected joystick in turn. Save writes "/type" and then the kind's own fields, all with the
 * same conflict rule and pending flag. LoadInputVector reads "/type", makes a blank binding of
 * that kind, and lets that binding's Load fill in its fields from the same prefix.
 */
#include "Framework/Behaviours/InputVector.h"

#include "Framework/Input/BufferedJoystickInput.h"
#include "Framework/Input/BufferedKeyboardInput.h"
#include "Framework/Settings/PersistentData.h"
#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"

namespace App
{
    namespace
    {
        // The settings writer's rule: keep the local value, push it later.
        constexpr int Rule = OnConflictKeepLocal;
        constexpr bool Pending = true;

        class InputVectorKey : public IInputVector
        {
        public:
            InputVectorKey(BufferedKeyboardInput* keyboard, int32_t keyCode) : m_Keyboard(keyboard), m_Key(keyCode) {}
            bool IsDown() const override { return m_Keyboard->GetKey(m_Key).IsDown(); }
            bool WasDown() const override { return m_Keyboard->GetKey(m_Key).WasDown(); }
            // The count comes straight from the key's buffered state, so its -1 and 0 meanings are
            // those of BufferedKeyboardInput.
            int GetHeldSteps() const override { return m_Keyboard->GetKey(m_Key).GetHeldSteps(); }
            std::string GetName() const override { return ZEngine::KeyboardObserverRegistry::GetKeyName(m_Key); }
            void Load(PersistentData& data, const std::string& prefix) override
            {
                // A missing "/key" becomes key code 0. The keyboard pointer given at construction
                // is kept.
                m_Key = data.Get<int>(prefix + "/key", 0);
            }
            void Save(PersistentData& data, const std::string& prefix) const override
            {
                data.SetInt32(prefix + "/type", InputVectorTypes::Key, Rule, Pending);
                data.SetInt32(prefix + "/key", m_Key, Rule, Pending);
            }

        private:
            BufferedKeyboardInput* m_Keyboard;
            int32_t m_Key;
        };

        class InputVectorJoyButton : public IInputVector
        {
        public:
            InputVectorJoyButton(BufferedJoystickInput* joystick, int button) : m_Joystick(joystick), m_Button(button)
            {
            }
            bool IsDown() const override
            {
                // Any joystick holding the button counts. With no joystick connected the loop
                // never runs and the result is false.
                for (int j = 0; j < m_Joystick->GetJoystickCount(); ++j)
                    if (m_Joystick->GetButton(j, m_Button).IsDown())
                        return true;
                return false;
            }
            bool WasDown() const override
            {
                for (int j = 0; j < m_Joystick->GetJoystickCount(); ++j)
                    if (m_Joystick->GetButton(j, m_Button).WasDown())
                        return true;
                return false;
            }
            int GetHeldSteps() const override
            {
                // -1 means no joystick holds the button. The result is the smallest non-negative
                // count across joysticks, which is the most recent press. Example: counts 5, 2 and
                // -1 on three joysticks give 2.
                int fewest = -1;
                for (int j = 0; j < m_Joystick->GetJoystickCount(); ++j)
                {
                    const int held = m_Joystick->GetButton(j, m_Button).GetHeldSteps();
                    if (held >= 0 && (fewest < 0 || held < fewest))
                        fewest = held;
                }
                return fewest;
            }
            std::string GetName() const override { return "Joy Button " + std::to_string(m_Button); }
            void Load(PersistentData& data, const std::string& prefix) override
            {
                m_Button = data.Get<int>(prefix + "/button", 0);
            }
            void Save(PersistentData& data, const std::string& prefix) const override
            {
                data.SetInt32(prefix + "/type", InputVectorTypes::JoyButton, Rule, Pending);
                data.SetInt32(prefix + "/button", m_Button, Rule, Pending);
            }

        private:
            BufferedJoystickInput* m_Joystick;
            int m_Button;
        };

        class InputVectorJoyAxis : public IInputVector
        {
        public:
            InputVectorJoyAxis(BufferedJoystickInput* joystick, int32_t axisId, float min, float max)
                : m_Joystick(joystick), m_Axis(axisId), m_Min(min), m_Max(max)
            {
            }
            bool IsDown() const override { return AnyInRange(true); }
            bool WasDown() const override { return AnyInRange(false); }
            // An axis has no held counter of its own. This returns 0 on every step the axis is in
            // range, not only the first one, and -1 otherwise.
            int GetHeldSteps() const override { return IsDown() ? 0 : -1; }
            std::string GetName() const override
            {
                // The sign comes from m_Min alone. A range of [30, 100] is named "+", and [-100,
                // -30] is named "-".
                return "Joy " + ZEngine::JoystickObserverRegistry::GetAxisName(m_Axis) + (m_Min >= 0 ? "+" : "-");
            }
            void Load(PersistentData& data, const std::string& prefix) override
            {
                m_Axis = data.Get<int>(prefix + "/axis", 0);
                m_Min = data.Get<float>(prefix + "/min", 0.0f);
                // If all three keys are missing, the range becomes [0, 0]. That range is down only
                // while the axis reads exactly 0.
                m_Max = data.Get<float>(prefix + "/max", 0.0f);
            }
            void Save(PersistentData& data, const std::string& prefix) const override
            {
                data.SetInt32(prefix + "/type", InputVectorTypes::JoyAxis, Rule, Pending);
                data.SetInt32(prefix + "/axis", m_Axis, Rule, Pending);
                data.SetFloat(prefix + "/min", m_Min, Rule, Pending);
                data.SetFloat(prefix + "/max", m_Max, Rule, Pending);
            }

        private:
            // current picks this step's value or the previous step's. Both ends of the range are
            // inclusive, and the first joystick whose value is in range answers true.
            bool AnyInRange(bool current) const
            {
                for (int j = 0; j < m_Joystick->GetJoystickCount(); ++j)
                {
                    const auto& axis = m_Joystick->GetAxis(j, m_Axis);
                    const float v = current ? axis.GetCurrent() : axis.GetPrevious();
                    if (m_Min <= v && v <= m_Max)
                        return true;
                }
                return false;
            }

            BufferedJoystickInput* m_Joystick;
            int32_t m_Axis;
            float m_Min;
            float m_Max;
        };

        // The "None" binding is never down and has no fields. Saving it writes only its "/type",
        // so the slot loads back as a null binding and not as the fallback.
        class InputVectorNull : public IInputVector
        {
        public:
            bool IsDown() const override { return false; }
            bool WasDown() const override { return false; }
            int GetHeldSteps() const override { return -1; }
            std::string GetName() const override { return "None"; }
            void Load(PersistentData&, const std::string&) override {}
            void Save(PersistentData& data, const std::string& prefix) const override
            {
                data.SetInt32(prefix + "/type", InputVectorTypes::None, Rule, Pending);
            }
        };
    }

    std::unique_ptr<IInputVector> MakeKeyInput(BufferedKeyboardInput* keyboard, int32_t keyCode)
    {
        return std::make_unique<InputVectorKey>(keyboard, keyCode);
    }

    std::unique_ptr<IInputVector> MakeJoyButtonInput(BufferedJoystickInput* joystick, int button)
    {
        return std::make_unique<InputVectorJoyButton>(joystick, button);
    }

    std::unique_ptr<IInputVector> MakeJoyAxisInput(BufferedJoystickInput* joystick, int32_t axisId, float min,
                                                   float max)
    {
        return std::make_unique<InputVectorJoyAxis>(joystick, axisId, min, max);
    }

    std::unique_ptr<IInputVector> MakeNullInput() { return std::make_unique<InputVectorNull>(); }

    std::unique_ptr<IInputVector> LoadInputVector(PersistentData& data, BufferedKeyboardInput* keyboard,
                                                  BufferedJoystickInput* joystick, const std::string& prefix,
                                                  std::unique_ptr<IInputVector> fallback)
    {
        std::unique_ptr<IInputVector> loaded;
        // The stored kind decides which blank binding is made. That binding's own Load then fills
        // in its fields.
        switch (data.Get<int>(prefix + "/type", 0))
        {
        case InputVectorTypes::Key:
            // The key code 0 here is a placeholder; Load below replaces it with the stored "/key".
            loaded = MakeKeyInput(keyboard, 0);
            break;
        case InputVectorTypes::JoyAxis:
            loaded = MakeJoyAxisInput(joystick, 0, 0.0f, 0.0f);
            break;
        case InputVectorTypes::JoyButton:
            loaded = MakeJoyButtonInput(joystick, 0);
            break;
        case InputVectorTypes::None:
            loaded = MakeNullInput();
            break;
        default:
            // Nothing stored, or a kind this build does not know.
            return fallback ? std::move(fallback) : MakeNullInput();
        }
        // Only reached for a known kind. Fields missing from data load as 0, as each Load defines.
        loaded->Load(data, prefix);
        return loaded;
    }
}
