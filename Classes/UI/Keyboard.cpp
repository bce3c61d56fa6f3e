/*
 * Runs one text-editing session at a time for the engine: the entry functions at the end pass
 * their calls to a single delegate, which edits in either a single-line field or a multi-line
 * view. show() prepares the control and posts showUI(), which attaches it and makes it first
 * responder. KeyboardSystem answers with notifications, and these place the control above the
 * keyboard or clear the active flag. The hide-input request is held in statics, so it can be made
 * before a delegate exists and carries over from one session to the next.
 */
#include "Classes/UI/Keyboard.h"

#include "Classes/ShellServiceHooks.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostRunLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// Null until Initialize() or Instance() creates the delegate; the entry functions and posted work
// test it before use.
KeyboardDelegate* g_KeyboardDelegate = nullptr;

[[noreturn]] void KeyboardAssertFailed(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    std::abort();
}

// The smallest rectangle around both, including the gap between them if they do not touch.
HostRect Union(const HostRect& a, const HostRect& b)
{
    float x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
    float x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    float y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return HostRect{{x0, y0}, {x1 - x0, y1 - y0}};
}

// Keyboard types whose input control always shows: the number pads.
bool AlwaysShowsInput(int type)
{
    return type == 4 || type == 5 || type == 6;
}
} // namespace

bool KeyboardDelegate::s_RequestedInputHidden = false;
bool KeyboardDelegate::s_InputHiddenPending = false;

void KeyboardDelegate::Initialize()
{
    if (g_KeyboardDelegate)
        KeyboardAssertFailed("[KeyboardDelegate Initialize] called after creating keyboard");
    g_KeyboardDelegate = new KeyboardDelegate();
}

KeyboardDelegate* KeyboardDelegate::Instance()
{
    if (!g_KeyboardDelegate)
        g_KeyboardDelegate = new KeyboardDelegate();
    return g_KeyboardDelegate;
}

bool KeyboardDelegate::Exists()
{
    return g_KeyboardDelegate != nullptr;
}

void KeyboardDelegate::DestroyForTesting()
{
    delete g_KeyboardDelegate;
    g_KeyboardDelegate = nullptr;
    s_RequestedInputHidden = false;
    s_InputHiddenPending = false;
}

KeyboardDelegate::KeyboardDelegate()
{
    // Both creators assign the global only after this constructor returns, so it is still null
    // while the first instance is built.
    if (g_KeyboardDelegate)
        KeyboardAssertFailed("You can have only one instance of KeyboardDelegate");
    // The width of 0 is a placeholder: KeyboardSystem keeps an accessory's height, here 48, and
    // stretches it to the keyboard's width.
    m_ViewToolbar = std::make_unique<KeyboardToolbar>(HostRect{{0, 0}, {0, 48}});
    m_ViewToolbar->items = {"done", "cancel"};

    m_TextView = std::make_unique<TextControl>(true);
    m_TextView->delegate = this;
    m_TextView->fontSize = 18;
    m_TextView->SetHidden(true);
    m_TextView->inputAccessoryView = m_ViewToolbar.get();

    m_FieldToolbar = std::make_unique<KeyboardToolbar>();
    m_FieldToolbar->SetHidden(true);
    if (GetShellServiceHooks().setViewTouchProcessing)
        GetShellServiceHooks().setViewTouchProcessing(m_FieldToolbar.get(), 0);
    m_FieldToolbar->items = {"field", "done", "cancel"};

    m_TextField = std::make_unique<TextControl>(false, HostRect{{0, 0}, {0, 30}});
    m_TextField->delegate = this;
    m_TextField->fontSize = 20;
    // The field lives inside its toolbar, so in single-line mode the toolbar is the view that gets
    // shown, moved and hidden.
    m_FieldToolbar->AddSubview(m_TextField.get());

    HostNotificationCenter& center = HostNotificationCenter::Default();
    center.AddObserver(this, KeyboardSystem::kDidShow, nullptr,
                       [this](const HostNotification& n) { keyboardDidShow(n); });
    center.AddObserver(this, KeyboardSystem::kWillHide, nullptr,
                       [this](const HostNotification& n) { keyboardWillHide(n); });
    center.AddObserver(this, KeyboardSystem::kDidChangeFrame, nullptr,
                       [this](const HostNotification& n) { keyboardDidChangeFrame(n); });
}

KeyboardDelegate::~KeyboardDelegate()
{
    // The observers capture `this`, so they go first: resigning below posts the will-hide
    // notification at once, which would otherwise call back into an object being destroyed.
    HostNotificationCenter::Default().RemoveObserver(this);
    if (m_InputView)
        m_InputView->ResignFirstResponder();
    if (GetShellServiceHooks().forgetView)
        GetShellServiceHooks().forgetView(m_FieldToolbar.get());
}

HostView* KeyboardDelegate::MainView()
{
    if (HostView* view = ShellServicesMainView())
        return view;
    // Without the shell's main view the controls still need a parent the size of the screen.
    if (!m_FallbackMainView)
    {
        const HostDeviceProfile& device = HostCurrentDeviceProfile();
        m_FallbackMainView = std::make_unique<HostView>(HostRect{{0, 0}, {device.screenWidth, device.screenHeight}});
    }
    return m_FallbackMainView.get();
}

void KeyboardDelegate::show(const KeyboardShowParams& params)
{
    // Closes the running session first. hide() marks it done, and that flag is cleared again
    // further down for the new session.
    if (m_Active)
        hide();
    m_InitialText = params.text ? params.text : "";
    m_Multiline = params.multiline;
    m_KeyboardType = params.keyboardType;
    TextControl& control = m_Multiline ? *m_TextView : *m_TextField;
    if (!m_Multiline)
        control.placeholder = params.placeholder ? params.placeholder : "";
    control.SetText(m_InitialText);
    control.keyboardType = params.keyboardType;
    control.autocorrectionType = params.autocorrectionType;
    control.secure = params.secure;
    control.keyboardAppearance = params.appearance;
    m_InputView = &control;
    m_EditView = m_Multiline ? static_cast<HostView*>(m_TextView.get()) : m_FieldToolbar.get();
    // Needs m_KeyboardType from above, since the number pads overrule the request.
    shouldHideInput(s_RequestedInputHidden);
    m_Done = false;
    m_Canceled = false;
    // Set before the keyboard is up, so KeyboardIsActive() already answers true when the engine
    // asks right after show().
    m_Active = true;
    // The keyboard comes up after the current frame's work.
    if (HostRunLoop* loop = HostRunLoop::GetMain())
        loop->Post([] {
            // Looks the delegate up again instead of capturing `this`, because it may be gone by
            // the time the loop runs this.
            if (g_KeyboardDelegate)
                g_KeyboardDelegate->showUI();
        });
    else
        showUI();
}

void KeyboardDelegate::showUI()
{
    if (!m_EditView || !m_InputView)
        return;
    // Attached hidden, since its place is not known yet; positionInput() reveals it through
    // updateInputHidden() once the keyboard's frame arrives.
    m_EditView->SetHidden(true);
    HostView* main = MainView();
    // Must come before BecomeFirstResponder(), which computes the keyboard's frame from the host
    // view's size.
    KeyboardSystem::Shared().SetHostView(main);
    main->AddSubview(m_EditView);
    m_InputView->BecomeFirstResponder();
}

void KeyboardDelegate::hideUI()
{
    if (!m_InputView || !m_EditView)
        return;
    // Resigning posts the will-hide notification at once, and systemHideKeyboard() then clears
    // m_Active and m_Area. The two view pointers stay set, so showUI() can bring the same control
    // back after a rotation.
    m_InputView->ResignFirstResponder();
    m_EditView->RemoveFromSuperview();
    m_EditView->SetHidden(true);
}

void KeyboardDelegate::hide()
{
    hideUI();
    m_Done = true;
}

bool KeyboardDelegate::textFieldShouldReturn(TextControl&)
{
    hide();
    return true;
}

void KeyboardDelegate::textInputDone()
{
    hide();
}

// A canceled session ends up done as well, so callers must ask for the canceled flag to tell the
// two apart.
void KeyboardDelegate::textInputCancel()
{
    m_Canceled = true;
    hide();
}

void KeyboardDelegate::systemHideKeyboard()
{
    // On will-hide the control has already lost first responder, so the session turns inactive.
    // When the keyboard merely moved off screen, the control still has it and the session stays
    // active.
    m_Active = isInputViewStillEditing();
    if (m_EditView)
        m_EditView->SetHidden(true);
    m_Area = HostRect();
}

bool KeyboardDelegate::isInputViewStillEditing() const
{
    return m_InputView && m_InputView->IsFirstResponder();
}

// A request to hide has no effect for types 4 to 6: with type 4, `hideInput` true still gives
// m_InputHidden false.
void KeyboardDelegate::shouldHideInput(bool hideInput)
{
    m_InputHidden = hideInput && !AlwaysShowsInput(m_KeyboardType);
}

void KeyboardDelegate::updateInputHidden()
{
    if (s_InputHiddenPending)
    {
        shouldHideInput(s_RequestedInputHidden);
        s_InputHiddenPending = false;
    }
    m_TextField->returnKeyType = m_InputHidden ? 9 : 0;
    // During a rotation only the flag and the return key are updated; the views keep their
    // visibility.
    if (m_Rotating)
        return;
    if (m_Multiline)
        m_ViewToolbar->SetHidden(m_InputHidden);
    if (m_EditView)
        m_EditView->SetHidden(m_InputHidden);
}

// Sets the edit view on top of the keyboard, whose top left corner is x, y. With y 264 and the
// default 160 DPI, the multi-line view is 100 high and spans 164 to 264.
void KeyboardDelegate::positionInput(const HostRect& r, float x, float y)
{
    if (m_Multiline)
    {
        float dpi = GetShellServiceHooks().screenDpi ? GetShellServiceHooks().screenDpi() : 160;
        float height = dpi > 300 ? 75 : 100;
        m_TextView->SetFrame(HostRect{{0, y - height}, {r.size.width, height}});
    }
    else
    {
        float statusBar = GetShellServiceHooks().statusBarHeight ? GetShellServiceHooks().statusBarHeight() : 0;
        float s = std::trunc(statusBar);
        // With y 264 and a status bar of 20, the toolbar's top is 264 - 48 - 20 = 196.
        m_FieldToolbar->SetFrame(HostRect{{0, y - 48 - s}, {r.size.width, 48}});
        HostRect field = m_TextField->GetFrame();
        // The field gives up 154 of the toolbar's width: on a width of 320 it gets 166.
        field.size.width = r.size.width - 154;
        m_TextField->SetFrame(field);
    }
    m_Area = HostRect{{x, y}, {r.size.width, r.size.height}};
    updateInputHidden();
}

// The keyboard's area, extended by the edit view while that is showing. A keyboard at y 264, 216
// high, with a toolbar at y 196 gives one area from 196 to 480, 284 high.
HostRect KeyboardDelegate::queryArea() const
{
    if (!m_EditView || m_EditView->IsHidden())
        return m_Area;
    return Union(m_Area, m_EditView->GetFrame());
}

void KeyboardDelegate::keyboardDidShow(const HostNotification& n)
{
    // The notification comes on a later loop turn; without a frame or an input view there is
    // nothing to place.
    if (!n.userInfo || !n.payload || !m_InputView)
        return;
    const HostRect& frame = *static_cast<const HostRect*>(n.payload);
    positionInput(frame, frame.origin.x, frame.origin.y);
    m_Active = true;
}

void KeyboardDelegate::keyboardWillHide(const HostNotification&)
{
    systemHideKeyboard();
}

void KeyboardDelegate::keyboardDidChangeFrame(const HostNotification& n)
{
    m_Active = true;
    if (!n.payload)
        return;
    const HostRect& frame = *static_cast<const HostRect*>(n.payload);
    // A keyboard whose top is at or below the main view's bottom edge counts as hidden: in a view
    // 480 high, y 480 hides and y 264 positions. Hiding works m_Active out anew, so the value set
    // above does not stick there.
    if (frame.origin.y >= MainView()->GetBounds().size.height)
        systemHideKeyboard();
    else
        positionInput(frame, frame.origin.x, frame.origin.y);
}

std::string KeyboardDelegate::getText() const
{
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView->GetText() : m_TextField->GetText();
}

// Before the first show() this goes to the single-line field. m_InitialText is left alone, so
// canceling still gives back the text that show() received.
void KeyboardDelegate::setText(const std::string& text)
{
    TextControl& control = m_Multiline ? *m_TextView : *m_TextField;
    const HostDeviceProfile& device = HostCurrentDeviceProfile();
    // Systems from 7.0 up to, but not including, 8.0 replace the text by insertion, which also
    // turns line breaks into spaces in the single-line field.
    if (device.SystemVersionAtLeast("7.0") && !device.SystemVersionAtLeast("8.0"))
        setTextWorkaround(control, text);
    control.SetText(text);
}

void KeyboardDelegate::setTextWorkaround(TextControl& control, const std::string& text)
{
    control.ReplaceAll(text);
}

void KeyboardDelegate::StartReorientation()
{
    if (!g_KeyboardDelegate || !g_KeyboardDelegate->m_Active)
        return;
    // Uses hideUI() rather than hide(), so the session is not marked done. Resigning clears
    // m_Active, which is why FinishReorientation() goes by m_Rotating instead.
    g_KeyboardDelegate->hideUI();
    g_KeyboardDelegate->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    if (!g_KeyboardDelegate || !g_KeyboardDelegate->m_Rotating)
        return;
    g_KeyboardDelegate->showUI();
    g_KeyboardDelegate->m_Rotating = false;
}

// Turns the engine's flags into show() parameters, creating the delegate if needed. The session's
// text is copied into m_InitialText, so `text` need only last for this call.
void KeyboardShow(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder)
{
    KeyboardShowParams params;
    params.text = text;
    params.placeholder = placeholder ? placeholder : "";
    // Types outside the eight the platform knows fall back to the default keyboard.
    params.keyboardType = keyboardType >= 0 && keyboardType <= 7 ? keyboardType : 0;
    params.autocorrectionType = autocorrection ? 0 : 1;
    params.appearance = alert ? 1 : 0;
    params.multiline = multiline;
    params.secure = secure;
    KeyboardDelegate::Instance()->show(params);
}

void KeyboardHide()
{
    if (KeyboardDelegate::Exists())
        KeyboardDelegate::Instance()->hide();
}

void KeyboardSetText(const char* text)
{
    // Creates the delegate if there is none, unlike the query functions below, which answer empty
    // or false without one.
    KeyboardDelegate::Instance()->setText(text ? text : "");
}

void KeyboardGetText(std::string* out)
{
    if (out)
        *out = KeyboardDelegate::Exists() ? KeyboardDelegate::Instance()->getText() : std::string();
}

bool KeyboardIsActive()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance()->active();
}

bool KeyboardIsDone()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance()->done();
}

bool KeyboardWasCanceled()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance()->canceled();
}

// Applied at once to an active session. Otherwise the value waits in the statics, and the next
// show() reads it.
void KeyboardSetInputHidden(bool hidden)
{
    KeyboardDelegate::s_RequestedInputHidden = hidden;
    KeyboardDelegate::s_InputHiddenPending = true;
    if (KeyboardIsActive())
        KeyboardDelegate::Instance()->updateInputHidden();
}

bool KeyboardHandleInputEvent(const HostInputEvent& event)
{
    return KeyboardSystem::Shared().HandleEvent(event);
}
