#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZEngine
{
    // Keys without a printable character, and joystick axes, are named by two
    // to four ASCII letters packed big-endian into 32 bits ('lctl' is
    // 0x6C63746C). Stored bindings hold these numbers, so they never change.
    constexpr int32_t PackInputCode(std::string_view letters)
    {
        uint32_t code = 0;
        for (char c : letters)
            code = (code << 8) | static_cast<uint8_t>(c);
        return static_cast<int32_t>(code);
    }

    // Engine key codes. Letters, digits and punctuation use the ASCII code of
    // their (lower-case) character, e.g. 'a' is 97 and '[' is 91.
    namespace Keys
    {
        constexpr int32_t None = 0;
        constexpr int32_t Up = PackInputCode("up");
        constexpr int32_t Down = PackInputCode("down");
        constexpr int32_t Left = PackInputCode("left");
        constexpr int32_t Right = PackInputCode("rght");
        constexpr int32_t Escape = PackInputCode("esc");
        constexpr int32_t Return = PackInputCode("ret");
        constexpr int32_t Space = PackInputCode("spc");
        // 'tag', not 'tab': stored bindings carry this value.
        constexpr int32_t Tab = PackInputCode("tag");
        constexpr int32_t Backspace = PackInputCode("bksp");
        constexpr int32_t Insert = PackInputCode("ins");
        constexpr int32_t Delete = PackInputCode("del");
        constexpr int32_t Home = PackInputCode("home");
        constexpr int32_t End = PackInputCode("end");
        constexpr int32_t PageUp = PackInputCode("pgup");
        constexpr int32_t PageDown = PackInputCode("pgdn");
        constexpr int32_t Clear = PackInputCode("clr");
        constexpr int32_t KeypadEnter = PackInputCode("kent");
        constexpr int32_t KeypadMultiply = PackInputCode("k*");
        constexpr int32_t KeypadAdd = PackInputCode("k+");
        constexpr int32_t KeypadSubtract = PackInputCode("k-");
        constexpr int32_t KeypadPeriod = PackInputCode("k.");
        constexpr int32_t KeypadDivide = PackInputCode("k/");
        constexpr int32_t KeypadEquals = PackInputCode("k=");
        constexpr int32_t LAlt = PackInputCode("lalt");
        constexpr int32_t LControl = PackInputCode("lctl");
        constexpr int32_t LMeta = PackInputCode("lmta");
        constexpr int32_t LShift = PackInputCode("lsft");
        constexpr int32_t LSuper = PackInputCode("lsup");
        constexpr int32_t RAlt = PackInputCode("ralt");
        constexpr int32_t RControl = PackInputCode("rctl");
        constexpr int32_t RMeta = PackInputCode("rmta");
        constexpr int32_t RShift = PackInputCode("rsft");
        constexpr int32_t RSuper = PackInputCode("rsup");
        constexpr int32_t Menu = PackInputCode("menu");
        constexpr int32_t Mode = PackInputCode("mode");
        constexpr int32_t NumLock = PackInputCode("nmlk");
        constexpr int32_t CapsLock = PackInputCode("cplk");
        constexpr int32_t ScrollLock = PackInputCode("sclk");
        constexpr int32_t Pause = PackInputCode("paus");
        constexpr int32_t Break = PackInputCode("brk");
        constexpr int32_t Print = PackInputCode("prt");
        constexpr int32_t SysReq = PackInputCode("sreq");
        constexpr int32_t Power = PackInputCode("pow");
        constexpr int32_t Compose = PackInputCode("comp");
        constexpr int32_t Euro = PackInputCode("euro");
        constexpr int32_t Help = PackInputCode("help");
        constexpr int32_t Undo = PackInputCode("undo");
        constexpr int32_t Unknown = PackInputCode("unk?");

        // Keypad digits 'k0' to 'k9' and function keys 'f1' to 'f15'.
        constexpr int32_t Keypad(int digit)
        {
            return PackInputCode("k0") + digit;
        }
        constexpr int32_t Function(int number)
        {
            return number < 10 ? PackInputCode("f0") + number
                               : PackInputCode("f10") + (number - 10);
        }
    }

    // Joystick axis ids.
    namespace JoystickAxes
    {
        constexpr int32_t None = 0;
        constexpr int32_t X = PackInputCode("x");
        constexpr int32_t Y = PackInputCode("y");
        constexpr int32_t Z = PackInputCode("z");
        constexpr int32_t R = PackInputCode("r");
        constexpr int32_t U = PackInputCode("u");
        constexpr int32_t V = PackInputCode("v");
        constexpr int32_t PadX = PackInputCode("padX");
        constexpr int32_t PadY = PackInputCode("padY");
        constexpr int32_t Unknown = PackInputCode("unk?");

        // Every axis a joystick can report, in the order bindings scan them.
        constexpr std::array<int32_t, 8> All = {X, Y, Z, R, U, V, PadX, PadY};
    }

    // Display names of key codes and axis ids, as shown to the player.
    std::string KeyCodeName(int32_t keyCode);
    std::string JoystickAxisName(int32_t axisId);
}
