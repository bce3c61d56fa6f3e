/*
 * Plays the part of the platform's on-screen keyboard: it tracks the text control that is first
 * responder, works out the keyboard's frame, posts the notifications and turns host input into
 * edits. A control asks for the keyboard with BecomeFirstResponder(), which makes the previous
 * control resign before Show() runs, and gives it up through Hide(). Text set or inserted passes
 * through Sanitize(), so DeleteBackward() can rely on well-formed UTF-8 when it looks for the
 * start of the last character.
 */
#include "Classes/UI/KeyboardSystem.h"

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostInputEvent.h"
#include "Platform/Host/HostKeys.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostSdlInput.h"

#include <cstdio>

namespace
{
// Length of the valid UTF-8 sequence at `i`, or 0 for a bad one (overlong forms and surrogates included).
size_t Utf8SequenceLength(const std::string& s, size_t i)
{
    unsigned char c = (unsigned char)s[i];
    // The lead byte's high bits give the length. For E2 82 AC, E2 >> 4 is 14, so n is 3, and the
    // loop below builds 0x20AC.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k)
    {
        unsigned char cc = (unsigned char)s[i + k];
        if ((cc >> 6) != 2)
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point allowed for each length: C0 80 decodes to 0 in two bytes, below
    // 0x80, and is refused.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

void PostKeyboard(const char* name, const HostRect& frame)
{
    HostUserInfo info;
    info.Set("frame", std::to_string(frame.origin.x) + " " + std::to_string(frame.origin.y) + " " +
                          std::to_string(frame.size.width) + " " + std::to_string(frame.size.height));
    // The payload points at the caller's frame, so it is good only for the length of this call.
    HostNotificationCenter::Default().Post(name, &KeyboardSystem::Shared(), &info, &frame);
}

// "Did" notifications come after the change, on a later turn of the main loop, as the platform's do.
void PostKeyboardLater(const char* name, const HostRect& frame)
{
    if (HostRunLoop* loop = HostRunLoop::GetMain())
        loop->Post([name, frame] { PostKeyboard(name, frame); });
    else
        PostKeyboard(name, frame);
}
} // namespace

KeyboardSystem& KeyboardSystem::Shared()
{
    static KeyboardSystem keyboard;
    return keyboard;
}

HostRect KeyboardSystem::KeyboardFrame() const
{
    HostSize size = m_HostView ? m_HostView->GetBounds().size
                               : HostSize{HostCurrentDeviceProfile().screenWidth, HostCurrentDeviceProfile().screenHeight};
    // Docked at the bottom of the host view, or of the device's screen without one; a square
    // counts as portrait.
    float height = size.width > size.height ? kLandscapeHeight : kPortraitHeight;
    return HostRect{{0, size.height - height}, {size.width, height}};
}

HostView* KeyboardSystem::GetAccessoryView() const
{
    return m_Visible && m_FirstResponder ? m_FirstResponder->inputAccessoryView : nullptr;
}

void KeyboardSystem::PlaceAccessory()
{
    HostView* accessory = GetAccessoryView();
    if (!accessory)
        return;
    // Only the accessory's height is its own: at 48 high above a keyboard top of 264, it lands at
    // 216.
    const float height = accessory->GetFrame().size.height;
    accessory->SetFrame(HostRect{{m_Frame.origin.x, m_Frame.origin.y - height}, {m_Frame.size.width, height}});
}

void KeyboardSystem::ChangeFrame(const HostRect& frame)
{
    m_Frame = frame;
    PlaceAccessory();
    PostKeyboardLater(kDidChangeFrame, frame);
}

void KeyboardSystem::Show(TextControl* control)
{
    bool wasVisible = m_Visible;
    m_FirstResponder = control;
    m_Visible = true;
    m_Frame = KeyboardFrame();
    PlaceAccessory();
    // Host text input starts only on the change from hidden to visible, to pair with the single
    // stop in Hide().
    if (!wasVisible)
        HostStartTextInput();
    PostKeyboardLater(kDidShow, m_Frame);
}

void KeyboardSystem::Hide(TextControl* control)
{
    // A control that is not the current responder cannot close another control's keyboard.
    if (m_FirstResponder != control)
        return;
    m_FirstResponder = nullptr;
    if (!m_Visible)
        return;
    m_Visible = false;
    HostStopTextInput();
    // Posted at once, after the state is cleared, so observers already see the control without
    // first responder; KeyboardDelegate's active flag depends on that order.
    PostKeyboard(kWillHide, m_Frame);
}

// Returns true when the keyboard took the event. With a first responder set, that covers text,
// key-down and key-up events, even for keys that edit nothing.
bool KeyboardSystem::HandleEvent(const HostInputEvent& event)
{
    TextControl* control = m_FirstResponder;
    if (!control)
        return false;
    if (event.type == HostInputEventType::kText)
    {
        control->InsertText(event.text);
        return true;
    }
    if (event.type == HostInputEventType::kKeyUp)
        return true;
    if (event.type != HostInputEventType::kKeyDown)
        return false;
    switch (event.keyCode)
    {
    case kHostKeyBackspace: control->DeleteBackward(); return true;
    case kHostKeyEscape:
        if (control->delegate)
            control->delegate->textInputCancel();
        return true;
    case kHostKeyReturn:
        if (control->IsMultiline())
            control->InsertText("\n");
        else if (control->delegate)
            control->delegate->textFieldShouldReturn(*control);
        return true;
    default: return true; // the keyboard has the keys while it is up
    }
}

TextControl::~TextControl()
{
    // The shared keyboard would otherwise keep a pointer to a destroyed control.
    if (IsFirstResponder())
        ResignFirstResponder();
}

std::string TextControl::Sanitize(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    int before = m_InvalidText;
    for (size_t i = 0; i < text.size();)
    {
        size_t n = Utf8SequenceLength(text, i);
        if (n == 0)
        {
            out += "\xEF\xBF\xBD";
            ++m_InvalidText;
            // Skips just one byte, so decoding resumes at the very next one: 61 FF 62 becomes "a",
            // U+FFFD, "b".
            ++i;
            continue;
        }
        out.append(text, i, n);
        i += n;
    }
    if (m_InvalidText != before)
        std::fprintf(stderr, "Keyboard: text that is not valid UTF-8 was replaced\n");
    return out;
}

void TextControl::SetText(const std::string& text)
{
    m_Text = Sanitize(text);
}

// Goes through InsertText(), so a single-line field gets spaces for line breaks, which SetText()
// would keep.
void TextControl::ReplaceAll(const std::string& text)
{
    m_Text.clear();
    InsertText(text);
}

void TextControl::InsertText(const std::string& text)
{
    std::string clean = Sanitize(text);
    // A single-line field keeps one line.
    if (!m_Multiline)
        for (char& c : clean)
            if (c == '\n' || c == '\r')
                c = ' ';
    m_Text += clean;
}

void TextControl::DeleteBackward()
{
    if (m_Text.empty())
        return;
    size_t i = m_Text.size() - 1;
    // Steps back over continuation bytes to the lead byte. For "a€", four bytes long, i goes from
    // 3 to 1 and the erase leaves "a".
    while (i > 0 && ((unsigned char)m_Text[i] >> 6) == 2)
        --i;
    m_Text.erase(i);
}

bool TextControl::BecomeFirstResponder()
{
    KeyboardSystem& keyboard = KeyboardSystem::Shared();
    if (keyboard.GetFirstResponder() == this)
        return true;
    if (TextControl* previous = keyboard.GetFirstResponder())
        previous->ResignFirstResponder();
    keyboard.Show(this);
    return true;
}

bool TextControl::ResignFirstResponder()
{
    KeyboardSystem::Shared().Hide(this);
    return true;
}
