#pragma once

#include <cstdint>
#include <string>

// The on-screen keyboard behind TouchScreenKeyboard. One keyboard is shown at a time: opening one hides the
// one before. Without a platform keyboard, the frame's typed text goes to the open keyboard: backspace removes a
// character, return finishes a single-line keyboard, escape cancels it.
struct ScriptKeyboard
{
    std::string text;
    std::string placeholder;
    int32_t type = 0;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    bool active = false;
    bool done = false;
    bool wasCanceled = false;
};

ScriptKeyboard* OpenScriptKeyboard(const ScriptKeyboard& settings);
void DestroyScriptKeyboard(ScriptKeyboard* keyboard);
void SetScriptKeyboardActive(ScriptKeyboard* keyboard, bool active);
// The keyboard now shown, or null.
ScriptKeyboard* GetShownScriptKeyboard();
// Process-wide: hide the text field shown above the keyboard.
void SetScriptKeyboardHideInput(bool hide);
bool GetScriptKeyboardHideInput();

// The start of a frame for script input: publishes the input snapshot into the input manager, emulates the mouse
// from its touches and feeds the frame's typed text to the shown keyboard. The frame driver calls it once per frame, after the host's events.
void ScriptInputBeginFrame(double time);
