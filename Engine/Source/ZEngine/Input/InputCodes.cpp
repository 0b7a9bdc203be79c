/*
 * Turns engine key and joystick-axis codes into display names. Character keys are named straight
 * from their codes, other keys from a table built once on first use, and anything unnamed falls
 * back to a generic label.
 */
#include "ZEngine/Input/InputCodes.h"

#include <unordered_map>

namespace ZEngine
{
    namespace
    {
        std::unordered_map<int32_t, std::string> BuildPackedKeyNames()
        {
            // Function keys and keypad digits are added by the loops below instead of being listed
            // here.
            std::unordered_map<int32_t, std::string> names = {
                {Keys::KeypadMultiply, "Keypad *"}, {Keys::KeypadAdd, "Keypad +"},
                {Keys::KeypadSubtract, "Keypad -"}, {Keys::KeypadPeriod, "Keypad ."},
                {Keys::KeypadDivide, "Keypad /"},   {Keys::KeypadEquals, "Keypad ="},
                {Keys::KeypadEnter, "Enter"},       {Keys::Up, "Up"},
                {Keys::Down, "Down"},               {Keys::Left, "Left"},
                {Keys::Right, "Right"},             {Keys::Escape, "Escape"},
                {Keys::Return, "Return"},           {Keys::Space, "Space"},
                {Keys::Tab, "Tab"},                 {Keys::Backspace, "Backspace"},
                {Keys::Insert, "Insert"},           {Keys::Delete, "Delete"},
                {Keys::Home, "Home"},               {Keys::End, "End"},
                {Keys::PageUp, "Page Up"},          {Keys::PageDown, "Page Down"},
                {Keys::Clear, "Clear"},             {Keys::LAlt, "L Alt"},
                {Keys::LControl, "L Control"},      {Keys::LMeta, "L Meta"},
                {Keys::LShift, "L Shift"},          {Keys::LSuper, "L Super"},
                {Keys::RAlt, "R Alt"},              {Keys::RControl, "R Control"},
                {Keys::RMeta, "R Meta"},            {Keys::RShift, "R Shift"},
                {Keys::RSuper, "R Super"},          {Keys::Menu, "Menu"},
                {Keys::Mode, "Mode"},               {Keys::NumLock, "Numlock"},
                {Keys::CapsLock, "Capslock"},       {Keys::ScrollLock, "Scrollock"},
                {Keys::Pause, "Pause"},             {Keys::Break, "Break"},
                {Keys::Print, "Print"},             {Keys::SysReq, "SysReq"},
                {Keys::Power, "Power"},             {Keys::Compose, "Compose"},
                {Keys::Euro, "Euro"},               {Keys::Help, "Help"},
                {Keys::Undo, "Undo"},               {Keys::Unknown, "Unknown"},
            };
            // F1 through F15, each named by its number.
            for (int n = 1; n <= 15; ++n)
                names[Keys::Function(n)] = "F" + std::to_string(n);
            for (int d = 0; d <= 9; ++d)
                names[Keys::Keypad(d)] = "Keypad " + std::to_string(d);
            return names;
        }
    }

    std::string KeyCodeName(int32_t keyCode)
    {
        // None is checked first, so it never reaches the character ranges or the table.
        if (keyCode == Keys::None)
            return "None";
        // These codes are named by the character of the same value, so 50 gives "2"; 37 is not
        // among them and goes on to the table or to the fallback.
        if ((keyCode >= 33 && keyCode <= 64 && keyCode != 37) || (keyCode >= 91 && keyCode <= 96))
            return std::string(1, static_cast<char>(keyCode));
        // Lower-case letters are shown in upper case: 'q' gives "Q".
        if (keyCode >= 'a' && keyCode <= 'z')
            return std::string(1, static_cast<char>(keyCode - 'a' + 'A'));

        // Built on the first call that gets this far; a static local's initialisation runs once
        // even if threads race to it.
        static const std::unordered_map<int32_t, std::string> packedNames = BuildPackedKeyNames();
        auto found = packedNames.find(keyCode);
        if (found != packedNames.end())
            return found->second;
        // A code in no range and not in the table is shown by number, as "Key " followed by it.
        return "Key " + std::to_string(keyCode);
    }

    std::string JoystickAxisName(int32_t axisId)
    {
        // Ids without a case here are named "Unknown".
        switch (axisId)
        {
        case JoystickAxes::None: return "None";
        case JoystickAxes::X: return "X";
        case JoystickAxes::Y: return "Y";
        case JoystickAxes::Z: return "Z";
        case JoystickAxes::R: return "R";
        case JoystickAxes::U: return "U";
        case JoystickAxes::V: return "V";
        case JoystickAxes::PadX: return "D-Pad X";
        case JoystickAxes::PadY: return "D-Pad Y";
        default: return "Unknown";
        }
    }
}
