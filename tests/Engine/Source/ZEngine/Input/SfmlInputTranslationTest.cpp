/*
 * Checks how SFML keyboard keys, joystick axes and joystick positions become engine input codes. A
 * table pins chosen keys to expected codes, and a loop checks that each key SFML defines gets a
 * distinct, known code with a proper name. The last tests cover axis ids and the sign of the d-pad
 * vertical axis.
 */
#include <gtest/gtest.h>

#include <set>

#include "ZEngine/Input/InputCodes.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"
#include "ZEngine/Input/SfmlInputTranslation.h"

using namespace ZEngine;
using K = sf::Keyboard;

TEST(SfmlInputTranslation, KeysMapToEngineCodes)
{
    // Letters, digits and punctuation map to their lower-case character, modifier and editing keys
    // map to Keys constants, and numpad, arrow, function and pause keys map to codes built from
    // short strings with PackInputCode.
    const std::pair<K::Key, int32_t> cases[] = {
        {K::A, 'a'},
        {K::Z, 'z'},
        {K::Num0, '0'},
        {K::Num9, '9'},
        {K::LBracket, '['},
        {K::RBracket, ']'},
        {K::Semicolon, ';'},
        {K::Comma, ','},
        {K::Period, '.'},
        {K::Quote, '\''},
        {K::Slash, '/'},
        {K::Backslash, '\\'},
        {K::Tilde, '`'},
        {K::Equal, '='},
        {K::Hyphen, '-'},
        {K::Escape, Keys::Escape},
        {K::LControl, Keys::LControl},
        {K::LShift, Keys::LShift},
        {K::LAlt, Keys::LAlt},
        {K::LSystem, Keys::LSuper},
        {K::RControl, Keys::RControl},
        {K::RShift, Keys::RShift},
        {K::RAlt, Keys::RAlt},
        {K::RSystem, Keys::RSuper},
        {K::Menu, Keys::Menu},
        {K::Space, Keys::Space},
        {K::Enter, Keys::Return},
        {K::Backspace, Keys::Backspace},
        {K::Tab, 7627111},
        {K::PageUp, Keys::PageUp},
        {K::PageDown, Keys::PageDown},
        {K::End, Keys::End},
        {K::Home, Keys::Home},
        {K::Insert, Keys::Insert},
        {K::Delete, Keys::Delete},
        {K::Add, PackInputCode("k+")},
        {K::Subtract, PackInputCode("k-")},
        {K::Multiply, PackInputCode("k*")},
        {K::Divide, PackInputCode("k/")},
        {K::Left, PackInputCode("left")},
        {K::Right, PackInputCode("rght")},
        {K::Up, PackInputCode("up")},
        {K::Down, PackInputCode("down")},
        {K::Numpad0, PackInputCode("k0")},
        {K::Numpad9, PackInputCode("k9")},
        {K::F1, PackInputCode("f1")},
        {K::F9, PackInputCode("f9")},
        {K::F10, PackInputCode("f10")},
        {K::F15, PackInputCode("f15")},
        {K::Pause, PackInputCode("paus")},
        {K::Unknown, Keys::Unknown},
    };
    for (const auto& [key, code] : cases)
        EXPECT_EQ(code, TranslateKey(key)) << "SFML key " << key;
}

// Every key the window system can report has a code of its own and a proper
// name, so any key can be bound and shown.
TEST(SfmlInputTranslation, EveryReportedKeyHasItsOwnNamedCode)
{
    std::set<int32_t> seen;
    // The loop starts at 0 and stops before KeyCount, so Unknown, which SFML numbers -1, is not
    // visited.
    for (int key = 0; key < K::KeyCount; ++key)
    {
        int32_t code = TranslateKey(static_cast<K::Key>(key));
        EXPECT_NE(Keys::Unknown, code) << "SFML key " << key;
        // set::insert reports false in .second when the code is already present, which flags two
        // SFML keys sharing one engine code.
        EXPECT_TRUE(seen.insert(code).second) << "SFML key " << key << " shares code " << code;
        std::string name = KeyboardObserverRegistry::GetKeyName(code);
        // rfind with a start position of 0 can only match at the front, so this is a prefix test
        // for "Key "; such names and "Unknown" count as unnamed.
        bool unnamed = name.rfind("Key ", 0) == 0 || name == "Unknown";
        EXPECT_FALSE(unnamed) << "SFML key " << key << " is named " << name;
    }
}

TEST(SfmlInputTranslation, JoystickAxes)
{
    const std::pair<sf::Joystick::Axis, int32_t> cases[] = {
        {sf::Joystick::X, 'x'},   {sf::Joystick::Y, 'y'},   {sf::Joystick::Z, 'z'},
        {sf::Joystick::R, 'r'},   {sf::Joystick::U, 'u'},   {sf::Joystick::V, 'v'},
        {sf::Joystick::PovX, JoystickAxes::PadX},
        {sf::Joystick::PovY, JoystickAxes::PadY},
    };
    for (const auto& [axis, id] : cases)
        EXPECT_EQ(id, TranslateJoystickAxis(axis)) << "SFML axis " << axis;
}

// The default bindings take a positive d-pad Y as up.
TEST(SfmlInputTranslation, DpadVerticalAxisIsFlippedSoUpIsPositive)
{
    // Only PovY is negated: -100 becomes 100 and 100 becomes -100; zero is compared with ==, under
    // which a negated zero also equals 0.
    EXPECT_EQ(100.0f, TranslateJoystickPosition(sf::Joystick::PovY, -100.0f));
    EXPECT_EQ(-100.0f, TranslateJoystickPosition(sf::Joystick::PovY, 100.0f));
    EXPECT_EQ(0.0f, TranslateJoystickPosition(sf::Joystick::PovY, 0.0f));
    // Other axes, including PovX, pass the value through unchanged.
    for (auto axis : {sf::Joystick::X, sf::Joystick::Y, sf::Joystick::PovX, sf::Joystick::V})
        EXPECT_EQ(-37.5f, TranslateJoystickPosition(axis, -37.5f)) << "SFML axis " << axis;
}
