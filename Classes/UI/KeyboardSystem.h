#pragma once

#include "Platform/Host/HostView.h"

#include <string>
#include <vector>

struct HostInputEvent;

// The system keyboard that the editing controls type with. It comes up when a control becomes first
// responder and goes down when it resigns, posting the keyboard notifications on the default centre with
// the keyboard's end frame (a HostRect, main-view coordinates) as payload. In a window the typed text comes
// from SDL's text input, started and stopped with the keyboard; headless, from the input script's text and
// keys. The "did" notifications arrive on a later turn of the main run loop. Main thread only.
class KeyboardSystem
{
public:
    static constexpr const char* kDidShow = "KeyboardDidShowNotification";
    static constexpr const char* kWillHide = "KeyboardWillHideNotification";
    static constexpr const char* kDidChangeFrame = "KeyboardDidChangeFrameNotification";
    static constexpr float kPortraitHeight = 216;
    static constexpr float kLandscapeHeight = 162;

    static KeyboardSystem& Shared();

    // The view the keyboard slides over, which gives its size; none makes a screen-sized frame.
    void SetHostView(HostView* view) { m_HostView = view; }
    HostRect KeyboardFrame() const;
    bool IsVisible() const { return m_Visible; }
    // Moves the keyboard (a rotation, or the user dragging it off); posts the frame change.
    void ChangeFrame(const HostRect& frame);

    // Typed text, the return key (kHostKeyReturn), backspace and escape go to the first responder; true when
    // the event was used.
    bool HandleEvent(const HostInputEvent& event);

    class TextControl* GetFirstResponder() const { return m_FirstResponder; }
    // The first responder's accessory view while the keyboard is up; none otherwise.
    HostView* GetAccessoryView() const;

private:
    friend class TextControl;
    void Show(TextControl* control);
    void Hide(TextControl* control);
    // The accessory rides on the keyboard's top edge, as wide as the keyboard.
    void PlaceAccessory();

    HostView* m_HostView = nullptr;
    TextControl* m_FirstResponder = nullptr;
    bool m_Visible = false;
    HostRect m_Frame;
};

// What a control's owner hears from it.
class TextControlDelegate
{
public:
    virtual ~TextControlDelegate() = default;
    // The return key of a single-line field.
    virtual bool textFieldShouldReturn(class TextControl&) { return true; }
    virtual void textInputDone() {}
    virtual void textInputCancel() {}
};

// A single-line text field or a multi-line text view that the system keyboard types into. Text is UTF-8;
// text that is not valid UTF-8 has each bad sequence replaced by U+FFFD.
class TextControl : public HostView
{
public:
    explicit TextControl(bool multiline, const HostRect& frame = HostRect()) : HostView(frame), m_Multiline(multiline)
    {
    }
    ~TextControl() override;

    bool IsMultiline() const { return m_Multiline; }
    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    // Replaces the whole document (selecting everything, then inserting over it).
    void ReplaceAll(const std::string& text);
    void InsertText(const std::string& text);
    void DeleteBackward();
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    int returnKeyType = 0;
    bool secure = false;
    float fontSize = 17;
    TextControlDelegate* delegate = nullptr;
    // A bar the keyboard carries above itself while this control edits (its height is kept); not owned.
    HostView* inputAccessoryView = nullptr;

    bool BecomeFirstResponder();
    bool ResignFirstResponder();
    bool IsFirstResponder() const { return KeyboardSystem::Shared().GetFirstResponder() == this; }

    // Number of replacement characters put in for bad UTF-8 so far.
    int GetInvalidTextCount() const { return m_InvalidText; }

private:
    std::string Sanitize(const std::string& text);

    bool m_Multiline;
    std::string m_Text;
    int m_InvalidText = 0;
};

// A bar of buttons above the keyboard; its items are names ("done", "cancel", "field").
class KeyboardToolbar : public HostView
{
public:
    explicit KeyboardToolbar(const HostRect& frame = HostRect()) : HostView(frame) {}
    std::vector<std::string> items;
};
