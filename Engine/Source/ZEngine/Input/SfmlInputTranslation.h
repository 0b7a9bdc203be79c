#pragma once
#include <cstdint>

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace ZEngine
{
    // SFML's key codes, joystick axes and axis positions in the engine's terms.
    int32_t TranslateKey(sf::Keyboard::Key key);
    int32_t TranslateJoystickAxis(sf::Joystick::Axis axis);
    // SFML on Linux reports the d-pad's vertical axis with down positive; the
    // engine (and its default bindings) expect up positive, as on Windows.
    float TranslateJoystickPosition(sf::Joystick::Axis axis, float position);
}
