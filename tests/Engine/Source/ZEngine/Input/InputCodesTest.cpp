/*
 * Pins the numbers behind keyboard and joystick input codes and the display names the observer
 * registries give them, including codes with no name.
 */
#include <gtest/gtest.h>

#include "ZEngine/Input/InputCodes.h"
#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"

using namespace ZEngine;

// Stored bindings hold these numbers: they must never change.
TEST(InputCodes, PackedCodesAreBigEndianAscii)
{
    EXPECT_EQ(30064, Keys::Up);
    EXPECT_EQ(6648675, Keys::Escape);
    EXPECT_EQ(1818457196, Keys::LControl);
    EXPECT_EQ(7627111, Keys::Tab);
    // Keys::Function and Keys::Keypad give the same codes as packing their short names, such as
    // "f12" and "k7".
    EXPECT_EQ(PackInputCode("f12"), Keys::Function(12));
    EXPECT_EQ(PackInputCode("f9"), Keys::Function(9));
    EXPECT_EQ(PackInputCode("k7"), Keys::Keypad(7));
    // Keyboard and joystick share one Unknown code.
    EXPECT_EQ(1970170687, Keys::Unknown);

    EXPECT_EQ(120, JoystickAxes::X);
    EXPECT_EQ(118, JoystickAxes::V);
    EXPECT_EQ(1885430872, JoystickAxes::PadX);
    EXPECT_EQ(1885430873, JoystickAxes::PadY);
    EXPECT_EQ(1970170687, JoystickAxes::Unknown);
}

TEST(InputCodes, KeyNames)
{
    // Lower-case letters are named in upper case and some printable characters by themselves.
    // Every code without a name comes back as "Key " plus its number. That includes the packed
    // "tab", which differs from Keys::Tab, and "f16", since function keys stop at F15.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "None"},
        {33, "!"},
        {43, "+"},
        {48, "0"},
        {57, "9"},
        {64, "@"},
        {91, "["},
        {96, "`"},
        {97, "A"},
        {122, "Z"},
        {32, "Key 32"},   // space as a character is not a key of its own
        {37, "Key 37"},
        {65, "Key 65"},   // upper-case letters are never key codes
        {90, "Key 90"},
        {123, "Key 123"},
        {-5, "Key -5"},
        {Keys::Tab, "Tab"},
        {PackInputCode("tab"), "Key 7627106"},
        {Keys::Function(1), "F1"},
        {Keys::Function(10), "F10"},
        {Keys::Function(15), "F15"},
        {PackInputCode("f16"), "Key 6697270"},
        {Keys::Keypad(0), "Keypad 0"},
        {Keys::Keypad(9), "Keypad 9"},
        {Keys::KeypadMultiply, "Keypad *"},
        {Keys::KeypadEquals, "Keypad ="},
        {Keys::KeypadEnter, "Enter"},
        {Keys::Right, "Right"},
        {Keys::PageDown, "Page Down"},
        {Keys::LControl, "L Control"},
        {Keys::RSuper, "R Super"},
        {Keys::ScrollLock, "Scrollock"},
        {Keys::SysReq, "SysReq"},
        {Keys::Unknown, "Unknown"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(name, KeyboardObserverRegistry::GetKeyName(code)) << "code " << code;
}

TEST(InputCodes, AxisNames)
{
    // Named axes and Unknown have names; any other code, even a plain letter such as 'w', or -1,
    // is reported as Unknown.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "None"},
        {JoystickAxes::X, "X"},
        {JoystickAxes::R, "R"},
        {JoystickAxes::V, "V"},
        {JoystickAxes::PadX, "D-Pad X"},
        {JoystickAxes::PadY, "D-Pad Y"},
        {JoystickAxes::Unknown, "Unknown"},
        {'w', "Unknown"},
        {-1, "Unknown"},
    };
    for (const auto& [axis, name] : cases)
        EXPECT_EQ(name, JoystickObserverRegistry::GetAxisName(axis)) << "axis " << axis;
}
