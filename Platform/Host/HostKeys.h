#pragma once

#include <string>

// Keyboard key codes, numbered as the engine numbers them (ASCII for the printable keys and the control keys
// it names, then keypad, arrows, function keys and modifiers from 256), with the engine's key names
// ("a", "escape", "left shift", "[5]"). Only keyboard keys (codes below 323) are here; mouse and joystick
// buttons are the engine's own business.
enum HostKeyCode
{
    kHostKeyNone = 0,
    kHostKeyBackspace = 8,
    kHostKeyTab = 9,
    kHostKeyClear = 12,
    kHostKeyReturn = 13,
    kHostKeyPause = 19,
    kHostKeyEscape = 27,
    kHostKeySpace = 32,
    kHostKeyDelete = 127,
    kHostKeyKeypad0 = 256,
    kHostKeyKeypadPeriod = 266,
    kHostKeyKeypadDivide = 267,
    kHostKeyKeypadMultiply = 268,
    kHostKeyKeypadMinus = 269,
    kHostKeyKeypadPlus = 270,
    kHostKeyKeypadEnter = 271,
    kHostKeyKeypadEquals = 272,
    kHostKeyUp = 273,
    kHostKeyDown = 274,
    kHostKeyRight = 275,
    kHostKeyLeft = 276,
    kHostKeyInsert = 277,
    kHostKeyHome = 278,
    kHostKeyEnd = 279,
    kHostKeyPageUp = 280,
    kHostKeyPageDown = 281,
    kHostKeyF1 = 282,
    kHostKeyNumLock = 300,
    kHostKeyCapsLock = 301,
    kHostKeyScrollLock = 302,
    kHostKeyRightShift = 303,
    kHostKeyLeftShift = 304,
    kHostKeyRightControl = 305,
    kHostKeyLeftControl = 306,
    kHostKeyRightAlt = 307,
    kHostKeyLeftAlt = 308,
    kHostKeyRightCommand = 309,
    kHostKeyLeftCommand = 310,
    kHostKeyAltGr = 313,
    kHostKeyHelp = 315,
    kHostKeyPrint = 316,
    kHostKeySysReq = 317,
    kHostKeyMenu = 319,
    kHostKeyPower = 320,
    kHostKeyUndo = 322,
    kHostKeyLastKeyboard = 322,
};

// The code of a key name (exact and case-sensitive), 0 when no keyboard key has that name.
int HostKeyCodeFromName(const std::string& name);
// The name of a keyboard key code, empty when it has none.
std::string HostKeyName(int code);
