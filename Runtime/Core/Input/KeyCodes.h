#pragma once

// Every key, mouse button and joystick button is a key code from 1 to 569; 0 is no key.
constexpr int kKeyCodeNone = 0;
// Codes 0 to 569, so one bit per code fits a set of this many bits.
constexpr int kKeyCodeCount = 570;

constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyDelete = 127;
constexpr int kKeyUpArrow = 273;
constexpr int kKeyDownArrow = 274;
constexpr int kKeyRightArrow = 275;
constexpr int kKeyLeftArrow = 276;

constexpr int kMouseButtonKeyBase = 323;
constexpr int kMouseButtonKeyCount = 7;
// Joystick 0 stands for any joystick; 1 to 11 are single joysticks.
constexpr int kJoystickButtonKeyBase = 330;
constexpr int kJoystickButtonsPerJoystick = 20;
constexpr int kJoystickKeyGroupCount = 12;

constexpr int MouseButtonKeyCode(int button)
{
    return kMouseButtonKeyBase + button;
}

constexpr int JoystickButtonKeyCode(int joystick, int button)
{
    return kJoystickButtonKeyBase + kJoystickButtonsPerJoystick * joystick + button;
}

constexpr bool IsValidKeyCode(int code)
{
    return code >= 1 && code < kKeyCodeCount;
}

static_assert(JoystickButtonKeyCode(kJoystickKeyGroupCount - 1, kJoystickButtonsPerJoystick - 1) == kKeyCodeCount - 1);
