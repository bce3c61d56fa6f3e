/*
 * Keeps track of the one keyboard being shown and applies each frame's typed text and keys to it.
 * g_Shown points at that keyboard without owning it: OpenScriptKeyboard allocates the object, and
 * DestroyScriptKeyboard must free it. ScriptInputBeginFrame has to publish the input snapshot
 * first, because both the mouse emulation and the text editing use the new frame's data.
 */
#include "Runtime/ScriptBindings/ScriptKeyboard.h"

#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/ScriptBindings/MouseEmulation.h"

namespace
{
ScriptKeyboard* g_Shown = nullptr;
bool g_HideInput = false;

void RemoveLastCharacter(std::string& text)
{
    // Steps back over UTF-8 continuation bytes so a character is removed whole.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    // Removes the lead byte or a plain ASCII character: for the bytes C3 A9 the loop drops A9 and
    // this drops C3.
    if (!text.empty())
        text.pop_back();
}
}

ScriptKeyboard* OpenScriptKeyboard(const ScriptKeyboard& settings)
{
    auto* keyboard = new ScriptKeyboard(settings);
    keyboard->done = false;
    keyboard->wasCanceled = false;
    SetScriptKeyboardActive(keyboard, true);
    return keyboard;
}

void DestroyScriptKeyboard(ScriptKeyboard* keyboard)
{
    if (!keyboard)
        return;
    // Forgotten before the delete, so the next frame does not write into freed memory.
    if (g_Shown == keyboard)
        g_Shown = nullptr;
    delete keyboard;
}

void SetScriptKeyboardActive(ScriptKeyboard* keyboard, bool active)
{
    if (active)
    {
        // The replaced keyboard only loses its active flag; done and wasCanceled keep their
        // values.
        if (g_Shown && g_Shown != keyboard)
            g_Shown->active = false;
        g_Shown = keyboard;
        keyboard->active = true;
        keyboard->done = false;
        keyboard->wasCanceled = false;
    }
    else
    {
        keyboard->active = false;
        if (g_Shown == keyboard)
            g_Shown = nullptr;
    }
}

ScriptKeyboard* GetShownScriptKeyboard()
{
    return g_Shown;
}

void SetScriptKeyboardHideInput(bool hide)
{
    g_HideInput = hide;
}

bool GetScriptKeyboardHideInput()
{
    return g_HideInput;
}

void ScriptInputBeginFrame(double time)
{
    ScriptInputSnapshot& snapshot = GetScriptInputSnapshot();
    ScriptKeyboard* keyboard = g_Shown;
    // What the shown keyboard takes is not typed into the game as well.
    snapshot.BeginFrame(time, GetInputManager(), keyboard != nullptr);
    EmulateMouseFromTouches();
    if (!keyboard)
        return;
    // The frame's text goes in before its keys, so a backspace works on the end of that text.
    keyboard->text += snapshot.GetFrameText();
    for (int code : snapshot.GetFrameKeysDown())
    {
        if (code == kKeyBackspace)
            RemoveLastCharacter(keyboard->text);
        else if (code == kKeyReturn && keyboard->multiline)
            keyboard->text += '\n';
        else if (code == kKeyReturn || code == kKeyEscape)
        {
            // Hiding leaves done and wasCanceled as set here, and the frame's remaining keys are
            // dropped.
            keyboard->done = true;
            keyboard->wasCanceled = code == kKeyEscape;
            SetScriptKeyboardActive(keyboard, false);
            break;
        }
    }
}
