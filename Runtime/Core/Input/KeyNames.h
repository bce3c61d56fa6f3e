#pragma once

#include <string>
#include <string_view>

// The tables between key codes and the key names used by data files and callers ("left ctrl",
// "mouse 0", "joystick 2 button 5"). They belong to the input manager's class, which builds them in its
// class initialisation and frees them in its clean-up.

// Creates and fills both tables once per process; later calls return at once.
void InitializeKeyNames();
// Frees both tables; a later InitializeKeyNames builds them again.
void CleanupKeyNames();
bool AreKeyNamesInitialized();

// The code whose name is exactly this text (case-sensitive); 0 when there is none.
int StringToKeyCode(std::string_view name);
// The code's name; the empty string when the code has none (0 included).
const std::string& KeyToString(int code);
// Number of codes that have a name.
int GetNamedKeyCount();
