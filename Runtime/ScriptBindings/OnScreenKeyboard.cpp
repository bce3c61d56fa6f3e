#include "Runtime/ScriptBindings/OnScreenKeyboard.h"

#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/ScriptBindings/MouseEmulation.h"

namespace
{
// The engine's own view, for a player without a shell: the shell's view's states, fed from the frame's input.
struct StandInView
{
    std::string text;
    std::string initialText;
    bool multiline = false;
    bool active = false;
    bool done = false;
    bool canceled = false;
    bool inputHidden = false;
};
StandInView g_StandIn;

// Leaves the canceled flag alone: escape sets it just before calling this, and any other way of
// closing keeps the false that showing set.
void StandInHide()
{
    g_StandIn.active = false;
    g_StandIn.done = true;
}

void StandInShow(int, bool, bool multiline, bool, bool, const char* text, const char*)
{
    if (g_StandIn.active)
        StandInHide();
    g_StandIn.initialText = text ? text : "";
    g_StandIn.text = g_StandIn.initialText;
    g_StandIn.multiline = multiline;
    g_StandIn.done = false;
    g_StandIn.canceled = false;
    g_StandIn.active = true;
}

// The initial text stays as it was, so canceling later still gives back the text from the show
// call.
void StandInSetText(const char* text)
{
    g_StandIn.text = text ? text : "";
}

void StandInGetText(std::string* out)
{
    // A canceled edit gives back what the keyboard was shown with.
    *out = g_StandIn.canceled ? g_StandIn.initialText : g_StandIn.text;
}

bool StandInIsActive()
{
    return g_StandIn.active;
}

bool StandInIsDone()
{
    return g_StandIn.done;
}

bool StandInWasCanceled()
{
    return g_StandIn.canceled;
}

void StandInSetInputHidden(bool hidden)
{
    g_StandIn.inputHidden = hidden;
}

// Filled by position, so the order has to follow the fields of OnScreenKeyboardView.
const OnScreenKeyboardView kStandInView = {&StandInShow,        &StandInHide,          &StandInSetText,
                                           &StandInGetText,     &StandInIsActive,      &StandInIsDone,
                                           &StandInWasCanceled, &StandInSetInputHidden};
// Never null, so calls through it go unchecked. The function pointers are not checked either: an
// installed view has to fill all of them.
const OnScreenKeyboardView* g_View = &kStandInView;

void RemoveLastCharacter(std::string& text)
{
    // Steps back over UTF-8 continuation bytes so a character is removed whole.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    // Takes the lead byte, or the only byte of an ASCII character. For bytes C3 A9 the loop
    // removes A9 and this removes C3.
    if (!text.empty())
        text.pop_back();
}

void FeedStandIn(const ScriptInputSnapshot& snapshot)
{
    // The frame's text goes in before its keys: typing "ab" and one backspace in a frame turns "x"
    // into "xab" and then "xa".
    g_StandIn.text += snapshot.GetFrameText();
    for (int code : snapshot.GetFrameKeysDown())
    {
        if (code == kKeyBackspace)
            RemoveLastCharacter(g_StandIn.text);
        else if (code == kKeyReturn && g_StandIn.multiline)
            g_StandIn.text += '\n';
        else if (code == kKeyReturn || code == kKeyEscape)
        {
            g_StandIn.canceled = code == kKeyEscape;
            StandInHide();
            // The edit is over, so the frame's later keys must not change its text.
            break;
        }
    }
}
} // namespace

void SetOnScreenKeyboardView(const OnScreenKeyboardView* view)
{
    g_View = view != nullptr ? view : &kStandInView;
}

bool IsOnScreenKeyboardViewActive()
{
    return g_View->isActive();
}

bool GetStandInKeyboardInputHidden()
{
    return g_StandIn.inputHidden;
}

OnScreenKeyboard::OnScreenKeyboard(const std::string& text, const std::string& placeholder, int32_t keyboardType,
                                   bool autocorrection, bool multiline, bool secure, bool alert)
    : m_KeyboardType(keyboardType), m_Placeholder(placeholder), m_Autocorrection(autocorrection),
      m_Multiline(multiline), m_Secure(secure), m_Alert(alert)
{
    Show(text.c_str());
}

void OnScreenKeyboard::Show(const char* text) const
{
    g_View->show(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, text, m_Placeholder.c_str());
}

std::string OnScreenKeyboard::GetText() const
{
    std::string text;
    g_View->getText(&text);
    return text;
}

void OnScreenKeyboard::SetText(const std::string& text)
{
    g_View->setText(text.c_str());
}

bool OnScreenKeyboard::IsActive() const
{
    return g_View->isActive();
}

void OnScreenKeyboard::SetActive(bool active)
{
    if (active)
        Show(nullptr);
    else
        g_View->hide();
}

bool OnScreenKeyboard::IsDone() const
{
    return g_View->isDone();
}

bool OnScreenKeyboard::WasCanceled() const
{
    return g_View->wasCanceled();
}

void OnScreenKeyboard::SetInputHidden(bool hidden)
{
    g_View->setInputHidden(hidden);
}

void OnScreenKeyboard::Hide()
{
    g_View->hide();
}

void ScriptInputBeginFrame(double time)
{
    ScriptInputSnapshot& snapshot = GetScriptInputSnapshot();
    // What the stand-in takes is not typed into the game as well; the shell's view takes its keys before they
    // reach the snapshot.
    const bool standInUp = g_View == &kStandInView && g_StandIn.active;
    snapshot.BeginFrame(time, GetInputManager(), standInUp);
    // Reads the snapshot, so it has to follow BeginFrame.
    EmulateMouseFromTouches();
    // Uses the value taken before the frame began, so the text fed here is the text BeginFrame was
    // told to keep from the game.
    if (standInUp)
        FeedStandIn(snapshot);
}
