#pragma once

#include "Classes/UI/KeyboardSystem.h"
#include "Platform/Host/HostNotificationCenter.h"

#include <memory>
#include <string>

struct KeyboardShowParams
{
    const char* text = nullptr; // initial text, may be null
    const char* placeholder = "";
    int keyboardType = 0;
    int autocorrectionType = 0;
    int appearance = 0;
    bool multiline = false;
    bool secure = false;
};

// The on-screen keyboard the engine's touch-screen keyboard drives: one editing control (a single-line field
// on a toolbar above the keyboard, or a multi-line view with its own toolbar), where the keyboard sits, and
// whether editing is active, done or canceled. One per process; main thread only.
class KeyboardDelegate : public TextControlDelegate
{
public:
    // At application launch; stops the process when an instance exists already.
    static void Initialize();
    static KeyboardDelegate* Instance();
    static bool Exists();
    static void StartReorientation();
    static void FinishReorientation();
    // Tears the instance down (tests).
    static void DestroyForTesting();

    ~KeyboardDelegate() override;

    void show(const KeyboardShowParams& params);
    void hide();
    void showUI();
    void hideUI();
    void systemHideKeyboard();
    void updateInputHidden();
    void positionInput(const HostRect& keyboard, float x, float y);
    HostRect queryArea() const;
    std::string getText() const;
    void setText(const std::string& text);
    void setTextWorkaround(TextControl& control, const std::string& text);
    void shouldHideInput(bool hide);
    bool isInputViewStillEditing() const;

    // Keyboard notifications.
    void keyboardDidShow(const HostNotification& notification);
    void keyboardWillHide(const HostNotification& notification);
    void keyboardDidChangeFrame(const HostNotification& notification);

    // Buttons and keys of the controls.
    bool textFieldShouldReturn(TextControl& field) override;
    void textInputDone() override;
    void textInputCancel() override;

    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }
    bool inputHidden() const { return m_InputHidden; }
    bool rotating() const { return m_Rotating; }
    TextControl& textField() { return *m_TextField; }
    TextControl& textView() { return *m_TextView; }
    KeyboardToolbar& fieldToolbar() { return *m_FieldToolbar; }
    KeyboardToolbar& viewToolbar() { return *m_ViewToolbar; }
    HostView* editView() const { return m_EditView; }
    TextControl* inputView() const { return m_InputView; }

    // The requested hide-input value for the process and whether it still waits to be applied.
    static bool s_RequestedInputHidden;
    static bool s_InputHiddenPending;

private:
    KeyboardDelegate();
    HostView* MainView();

    std::unique_ptr<TextControl> m_TextView;
    std::unique_ptr<TextControl> m_TextField;
    TextControl* m_InputView = nullptr;
    HostView* m_EditView = nullptr;
    std::unique_ptr<KeyboardToolbar> m_ViewToolbar;
    std::unique_ptr<KeyboardToolbar> m_FieldToolbar;
    HostRect m_Area;
    std::string m_InitialText;
    int m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
    std::unique_ptr<HostView> m_FallbackMainView;
};

// Entry functions of the engine's keyboard object.
void KeyboardShow(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                  const char* text, const char* placeholder);
void KeyboardHide();
void KeyboardSetText(const char* text);
void KeyboardGetText(std::string* out);
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
void KeyboardSetInputHidden(bool hidden);
// Typed text and keys while the keyboard is up; true when the keyboard took the event.
bool KeyboardHandleInputEvent(const struct HostInputEvent& event);
