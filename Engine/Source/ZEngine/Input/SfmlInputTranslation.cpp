/*
 * Converts SFML key codes, joystick axes and axis positions into engine codes. Range checks handle
 * letters, digits, keypad digits and function keys, a switch maps single keys, and anything else
 * becomes the matching Unknown code.
 */
#include "ZEngine/Input/SfmlInputTranslation.h"

#include "ZEngine/Input/InputCodes.h"

namespace ZEngine
{
    int32_t TranslateKey(sf::Keyboard::Key key)
    {
        using K = sf::Keyboard;
        // These ranges rely on SFML declaring A to Z, Num0 to Num9, Numpad0 to Numpad9 and F1 to
        // F15 consecutively; K::C is two past K::A and gives 'c', which is 99.
        if (key >= K::A && key <= K::Z)
            return 'a' + (key - K::A);
        if (key >= K::Num0 && key <= K::Num9)
            return '0' + (key - K::Num0);
        // Numpad3 becomes Keys::Keypad(3), the packed 'k3'.
        if (key >= K::Numpad0 && key <= K::Numpad9)
            return Keys::Keypad(key - K::Numpad0);
        // F1 counts as 1, so F12 becomes Keys::Function(12), which is 'f10' plus 2, that is 'f12'.
        if (key >= K::F1 && key <= K::F15)
            return Keys::Function(1 + (key - K::F1));

        switch (key)
        {
        case K::LBracket: return '[';
        case K::RBracket: return ']';
        case K::Semicolon: return ';';
        case K::Comma: return ',';
        case K::Period: return '.';
        case K::Quote: return '\'';
        case K::Slash: return '/';
        case K::Backslash: return '\\';
        // The tilde key yields '`', the character it types without shift, in keeping with the
        // lower-case rule for printable keys.
        case K::Tilde: return '`';
        case K::Equal: return '=';
        case K::Hyphen: return '-';
        case K::Escape: return Keys::Escape;
        case K::LControl: return Keys::LControl;
        case K::LShift: return Keys::LShift;
        case K::LAlt: return Keys::LAlt;
        case K::LSystem: return Keys::LSuper;
        case K::RControl: return Keys::RControl;
        case K::RShift: return Keys::RShift;
        case K::RAlt: return Keys::RAlt;
        case K::RSystem: return Keys::RSuper;
        case K::Menu: return Keys::Menu;
        case K::Space: return Keys::Space;
        case K::Enter: return Keys::Return;
        case K::Backspace: return Keys::Backspace;
        case K::Tab: return Keys::Tab;
        case K::PageUp: return Keys::PageUp;
        case K::PageDown: return Keys::PageDown;
        case K::End: return Keys::End;
        case K::Home: return Keys::Home;
        case K::Insert: return Keys::Insert;
        case K::Delete: return Keys::Delete;
        case K::Add: return Keys::KeypadAdd;
        case K::Subtract: return Keys::KeypadSubtract;
        case K::Multiply: return Keys::KeypadMultiply;
        case K::Divide: return Keys::KeypadDivide;
        case K::Left: return Keys::Left;
        case K::Right: return Keys::Right;
        case K::Up: return Keys::Up;
        case K::Down: return Keys::Down;
        case K::Pause: return Keys::Pause;
        // Every key without a case here gets the same Keys::Unknown code, so bindings cannot tell
        // such keys apart.
        default: return Keys::Unknown;
        }
    }

    int32_t TranslateJoystickAxis(sf::Joystick::Axis axis)
    {
        switch (axis)
        {
        case sf::Joystick::X: return JoystickAxes::X;
        case sf::Joystick::Y: return JoystickAxes::Y;
        case sf::Joystick::Z: return JoystickAxes::Z;
        case sf::Joystick::R: return JoystickAxes::R;
        case sf::Joystick::U: return JoystickAxes::U;
        case sf::Joystick::V: return JoystickAxes::V;
        case sf::Joystick::PovX: return JoystickAxes::PadX;
        case sf::Joystick::PovY: return JoystickAxes::PadY;
        default: return JoystickAxes::Unknown;
        }
    }

    float TranslateJoystickPosition(sf::Joystick::Axis axis, float position)
    {
        // Only the d-pad's vertical axis is negated: a PovY of 100 becomes -100, and every other
        // axis passes through unchanged.
        return axis == sf::Joystick::PovY ? -position : position;
    }
}
