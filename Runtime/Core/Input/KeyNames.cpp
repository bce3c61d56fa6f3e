/*
 * Keeps two maps in step, one from key code to name and one from name to code, so that neither
 * direction needs a scan. InitializeKeyNames fills the code map first, from fixed names, numbered
 * patterns and joystick buttons, then derives the name map from it, so the name texts are written
 * in one place. Before that step and after CleanupKeyNames the map pointers are null, and lookups
 * answer with code 0 or the empty name.
 */
#include "Runtime/Core/Input/KeyNames.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/Input/KeyCodes.h"

namespace
{
using CodeToNameMap =
    std::map<int, std::string, std::less<int>, StlAllocator<std::pair<const int, std::string>, kMemInput>>;
// std::less<> lets a lookup by string_view go without building a string.
using NameToCodeMap =
    std::map<std::string, int, std::less<>, StlAllocator<std::pair<const std::string, int>, kMemInput>>;

CodeToNameMap* s_CodeToName = nullptr;
NameToCodeMap* s_NameToCode = nullptr;
bool s_KeyNamesFilled = false;

// KeyToString returns a reference, so a code without a map entry needs a string that outlives the
// call.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

// Numbers the names upwards from firstCode, so their order in the list is data: starting at 273,
// "up" gets 273 and "left" gets 276. A name inserted in the middle shifts the codes of those
// behind it.
void AddNamedRange(CodeToNameMap& names, int firstCode, std::initializer_list<const char*> rangeNames)
{
    int code = firstCode;
    for (const char* name : rangeNames)
        names[code++] = name;
}

void AddNamedCodes(CodeToNameMap& names)
{
    names[8] = "backspace";
    names[9] = "tab";
    names[12] = "clear";
    names[13] = "return";
    names[19] = "pause";
    names[27] = "escape";
    names[32] = "space";
    // '%' (37) stays unnamed, as do the upper-case letters.
    for (int c = 33; c <= 64; ++c)
        if (c != 37)
            names[c] = std::string(1, char(c));
    // Runs from '[' to 'z', so six punctuation characters share the loop with the lower-case
    // letters.
    for (int c = 91; c <= 122; ++c)
        names[c] = std::string(1, char(c));
    names[127] = "delete";
    char buffer[32];
    for (int c = 160; c <= 255; ++c)
    {
        std::snprintf(buffer, sizeof(buffer), "world %d", c - 160);
        names[c] = buffer;
    }
    // Digit 7 becomes "[7]" at code 263; the brackets keep it apart from the plain "7" at code 55.
    for (int digit = 0; digit <= 9; ++digit)
    {
        std::snprintf(buffer, sizeof(buffer), "[%d]", digit);
        names[256 + digit] = buffer;
    }
    AddNamedRange(names, 266, {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"});
    AddNamedRange(names, 273, {"up", "down", "right", "left", "insert", "home", "end", "page up", "page down"});
    // "f1" lands on 282, right after "page down" at 281, and "f15" on 296.
    for (int f = 1; f <= 15; ++f)
    {
        std::snprintf(buffer, sizeof(buffer), "f%d", f);
        names[281 + f] = buffer;
    }
    AddNamedRange(names, 300,
                  {"numlock", "caps lock", "scroll lock", "right shift", "left shift", "right ctrl", "left ctrl",
                   "right alt", "left alt", "right cmd", "left cmd"});
    AddNamedRange(names, 311,
                  {"left super", "right super", "alt gr", "compose", "help", "print screen", "sys req", "break",
                   "menu", "power", "euro", "undo"});
    for (int button = 0; button < kMouseButtonKeyCount; ++button)
    {
        std::snprintf(buffer, sizeof(buffer), "mouse %d", button);
        names[MouseButtonKeyCode(button)] = buffer;
    }
}

void AddJoystickButtons(CodeToNameMap& names)
{
    char buffer[32];
    for (int joystick = 0; joystick < kJoystickKeyGroupCount; ++joystick)
        for (int button = 0; button < kJoystickButtonsPerJoystick; ++button)
        {
            if (joystick == 0)
                std::snprintf(buffer, sizeof(buffer), "joystick button %d", button);
            else
                std::snprintf(buffer, sizeof(buffer), "joystick %d button %d", joystick, button);
            // Joystick 2, button 5 gives 330 + 20 * 2 + 5 = 375, named "joystick 2 button 5".
            names[JoystickButtonKeyCode(joystick, button)] = buffer;
        }
}
} // namespace

void InitializeKeyNames()
{
    if (s_KeyNamesFilled)
        return;
    if (s_CodeToName == nullptr)
        s_CodeToName = OrrinNew<CodeToNameMap>(kMemInput);
    if (s_NameToCode == nullptr)
        s_NameToCode = OrrinNew<NameToCodeMap>(kMemInput);
    AddNamedCodes(*s_CodeToName);
    AddJoystickButtons(*s_CodeToName);
    // Built in increasing code order, so a repeated name would resolve to its highest code.
    s_NameToCode->clear();
    for (const auto& entry : *s_CodeToName)
        (*s_NameToCode)[entry.second] = entry.first;
    s_KeyNamesFilled = true;
}

void CleanupKeyNames()
{
    OrrinDelete(s_NameToCode, kMemInput);
    OrrinDelete(s_CodeToName, kMemInput);
    s_NameToCode = nullptr;
    s_CodeToName = nullptr;
    // Must be cleared along with the pointers: if it stayed set, a later InitializeKeyNames would
    // return early and leave both maps null.
    s_KeyNamesFilled = false;
}

bool AreKeyNamesInitialized()
{
    return s_KeyNamesFilled;
}

int StringToKeyCode(std::string_view name)
{
    if (s_NameToCode == nullptr || name.empty())
        return kKeyCodeNone;
    NameToCodeMap::const_iterator it = s_NameToCode->find(name);
    return it == s_NameToCode->end() ? kKeyCodeNone : it->second;
}

// The reference points into the map for a named code, so it is valid until CleanupKeyNames; copy
// the string to keep it longer.
const std::string& KeyToString(int code)
{
    if (s_CodeToName == nullptr)
        return EmptyName();
    CodeToNameMap::const_iterator it = s_CodeToName->find(code);
    return it == s_CodeToName->end() ? EmptyName() : it->second;
}

int GetNamedKeyCount()
{
    return s_CodeToName == nullptr ? 0 : int(s_CodeToName->size());
}
