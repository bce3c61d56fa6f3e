#pragma once

#include <cstdint>
#include <string>

// The keyboard view the engine's keyboards drive: one per process, shared by every keyboard object, holding the
// edited text and the active, done and canceled states. The shell installs its own; without one the engine's
// stand-in takes the frame's typed text: backspace removes a character, return finishes a single-line keyboard,
// escape cancels it.
struct OnScreenKeyboardView
{
    void (*show)(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                 const char* placeholder) = nullptr;
    void (*hide)() = nullptr;
    void (*setText)(const char* text) = nullptr;
    void (*getText)(std::string* out) = nullptr;
    bool (*isActive)() = nullptr;
    bool (*isDone)() = nullptr;
    bool (*wasCanceled)() = nullptr;
    void (*setInputHidden)(bool hidden) = nullptr;
};
// Null goes back to the engine's stand-in.
void SetOnScreenKeyboardView(const OnScreenKeyboardView* view);
// Whether the view is up, whichever keyboard showed it.
bool IsOnScreenKeyboardViewActive();
// The stand-in's hide-input setting (the shell keeps its own).
bool GetStandInKeyboardInputHidden();

// One script keyboard's request: its type, placeholder and flags. The text is the view's.
class OnScreenKeyboard
{
public:
    // Shows the view at once with the text.
    OnScreenKeyboard(const std::string& text, const std::string& placeholder, int32_t keyboardType, bool autocorrection,
                     bool multiline, bool secure, bool alert);
    // Leaves the view as it is.
    ~OnScreenKeyboard() = default;

    std::string GetText() const;
    void SetText(const std::string& text);
    bool IsActive() const;
    // True shows the view again with this request and an empty text; false hides it.
    void SetActive(bool active);
    bool IsDone() const;
    bool WasCanceled() const;

    static void SetInputHidden(bool hidden);
    // The level loader's: a level that replaces the scene closes the keyboard first.
    static void Hide();

private:
    void Show(const char* text) const;

    int32_t m_KeyboardType = 0;
    std::string m_Placeholder;
    bool m_Autocorrection = false;
    bool m_Multiline = false;
    bool m_Secure = false;
    bool m_Alert = false;
};

// The start of a frame for script input: publishes the input snapshot into the input manager, emulates the mouse
// from its touches and feeds the frame's typed text to the stand-in keyboard while it is up. The frame driver
// calls it once per frame, after the host's events.
void ScriptInputBeginFrame(double time);
