/*
 * Edits a line or block of text shown by a label, with its own caret, selection, validation and
 * optional saving. Selecting the field records the frame, and a later Update opens the on-screen
 * keyboard or turns on the input method. Typed text then goes through Insert, while set_value
 * replaces the whole value; both validate, store mValue, redraw through UpdateLabel and raise
 * onChange. Init must first read the label's placeholder, colour and pivot, so the entry points
 * run it while mDoInit is set. The keyboard, the scroll offset and the last composition are
 * static, shared by the fields on the footing that one is edited at a time.
 */
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UIInput.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Services/TouchScreenKeyboard.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/BMFont.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIControlsPrivate.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UIGeometry.h"
#include "UiToolkit/UIKeyNavigation.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UITexture.h"
#include "UiToolkit/UiToolkitImage.h"

#include <algorithm>
#include <string>

namespace UiToolkit
{

using OrrinEngine::Input;
using OrrinEngine::KeyCode;
using OrrinEngine::TouchScreenKeyboard;
using String = System::String;

namespace
{
// A null string reads as empty, so the editing code below can cut and join without checking.
std::u16string Chars(String* s)
{
    return s ? std::u16string(s->View()) : std::u16string();
}

String* Text(const std::u16string& s)
{
    return String::NewUtf16(s);
}

// Stored line breaks are written as a backslash and an n.
String* UnescapeNewLines(String* s)
{
    // The text shrinks by one with each replacement and the search resumes just after the new
    // break: the four characters a, backslash, n, b become three.
    std::u16string t = Chars(s);
    for (size_t at = t.find(u"\\n"); at != std::u16string::npos; at = t.find(u"\\n", at + 1))
        t.replace(at, 2, u"\n");
    return Text(t);
}

// Decides in BaseUpdate between opening the on-screen keyboard and reading typed characters with
// the input method.
bool IsPhone()
{
    using OrrinEngine::RuntimePlatform;
    switch (OrrinEngine::Application::get_platform())
    {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android:
    case RuntimePlatform::MetroPlayerX86:
    case RuntimePlatform::MetroPlayerX64:
    case RuntimePlatform::MetroPlayerARM:
    case RuntimePlatform::WP8Player:
    case RuntimePlatform::BlackBerryPlayer:
        return true;
    default:
        return false;
    }
}

// True while a keyboard object is held, which is not the same as being on screen; BaseUpdate asks
// the object itself whether it is active.
bool KeyboardOpen()
{
    return Exists(UIInput::mKeyboard);
}
}

UIInput::UIInput()
{
    onSubmit = ScriptRuntime::New<EventDelegate::List>();
    onChange = ScriptRuntime::New<EventDelegate::List>();
    mDefaultText = String::GetEmpty();
    mCached = String::GetEmpty();
}

// Null becomes the empty string, so callers can compare and measure the composition directly.
String* UIInput::Ime()
{
    String* ime = Input::get_compositionString();
    return ime ? ime : String::GetEmpty();
}

String* UIInput::get_value()
{
    if (mDoInit)
        Init();
    return mValue;
}

void UIInput::set_value(String* value)
{
    // Must come before the value changes: Init takes the label's text as the placeholder, and
    // UpdateLabel would already have replaced it.
    if (mDoInit)
        Init();
    mDrawStart = 0;
    if (OrrinEngine::Application::get_platform() == OrrinEngine::RuntimePlatform::BlackBerryPlayer && value)
        value = value->Replace(String::New("\\b"), String::New("\b"));
    value = Validate(value);
    // When validation has altered what the keyboard holds, the corrected text is written back.
    // Remembering it in mCached keeps BaseUpdate from taking it for new typing.
    if (get_isSelected() && KeyboardOpen() && !String::op_Equality(mCached, value))
    {
        mKeyboard->set_text(value);
        mCached = value;
    }
    // An unchanged value ends here, without a redraw, a save or an onChange call.
    if (String::op_Equality(mValue, value))
        return;
    mValue = value;
    // A value set before Start wins over the saved one, since Start loads the saved one only while
    // this flag holds.
    mLoadSavedValue = false;
    // While the field is being edited the caret goes to the end and saving is left to Submit;
    // otherwise the value is saved at once.
    if (get_isSelected())
    {
        mSelectionStart = mSelectionEnd = IsEmpty(value) ? 0 : value->get_Length();
    }
    else
        SaveToPlayerPrefs(value);
    UpdateLabel();
    ExecuteOnChange();
}

String* UIInput::get_defaultText()
{
    if (mDoInit)
        Init();
    return mDefaultText;
}

void UIInput::set_defaultText(String* value)
{
    if (mDoInit)
        Init();
    mDefaultText = value;
    UpdateLabel();
}

// Asks UICamera for the change; the field's own state follows in OnSelectEvent and
// OnDeselectEvent. Deselecting a field that is not selected leaves the current selection alone.
void UIInput::set_isSelected(bool value)
{
    if (value)
        UICamera::set_selectedObject(get_gameObject().Get());
    else if (get_isSelected())
        UICamera::set_selectedObject(nullptr);
}

// The keyboard's own text box can be hidden just for a single-line field that is not a password.
bool UIInput::get_inputShouldBeHidden()
{
    return hideInput && Exists(label) && !label->get_multiLine() && inputType != InputType::Password;
}

// mSelectionEnd is the moving end, where the caret stands, and mSelectionStart the fixed one; the
// end may lie before the start. While the keyboard shows its own box, or the field is not
// selected, the caret counts as being after the last character.
int32_t UIInput::get_cursorPosition()
{
    if (KeyboardOpen() && !get_inputShouldBeHidden())
        return IsEmpty(get_value()) ? 0 : get_value()->get_Length();
    return get_isSelected() ? mSelectionEnd : (IsEmpty(get_value()) ? 0 : get_value()->get_Length());
}

void UIInput::set_cursorPosition(int32_t value)
{
    if (get_isSelected() && !(KeyboardOpen() && !get_inputShouldBeHidden()))
    {
        // Moves the caret end alone, so a start left elsewhere makes the text between them
        // selected. The value is not clamped here; the methods that cut the text do that.
        mSelectionEnd = value;
        UpdateLabel();
    }
}

int32_t UIInput::get_selectionStart()
{
    if (KeyboardOpen() && !get_inputShouldBeHidden())
        return 0;
    return get_isSelected() ? mSelectionStart : (IsEmpty(get_value()) ? 0 : get_value()->get_Length());
}

void UIInput::set_selectionStart(int32_t value)
{
    if (get_isSelected() && !(KeyboardOpen() && !get_inputShouldBeHidden()))
    {
        mSelectionStart = value;
        UpdateLabel();
    }
}

// Rebuilds the text one character at a time, so a rule sees what was accepted so far and not the
// raw input. With Float, "1-2.5.3" loses the minus, which is not at position 0, and the second
// point, giving "12.53". A script's onValidate replaces the built-in rule rather than adding to
// it.
String* UIInput::Validate(String* val)
{
    if (IsEmpty(val))
        return String::GetEmpty();
    std::u16string sb;
    sb.reserve(size_t(val->get_Length()));
    for (char16_t c : val->View())
    {
        if (onValidate)
            c = onValidate->Invoke(Text(sb), int32_t(sb.size()), c);
        else if (validation != Validation::None)
            c = Validate(Text(sb), int32_t(sb.size()), c);
        if (c != 0)
            sb.push_back(c);
    }
    // The cut comes after filtering, so rejected characters do not use up the limit. A limit of
    // zero or less means none.
    if (characterLimit > 0 && int32_t(sb.size()) > characterLimit)
        sb.resize(size_t(characterLimit));
    return Text(sb);
}

// Returns the character to insert, possibly changed, or 0 to drop it. text is what stands before
// the new character and pos its place. A disabled field passes characters through unchanged.
char16_t UIInput::Validate(String* text, int32_t pos, char16_t ch)
{
    if (validation == Validation::None || !get_enabled())
        return ch;
    const std::u16string t = Chars(text);
    const bool digit = ch >= u'0' && ch <= u'9';
    const bool lower = ch >= u'a' && ch <= u'z';
    const bool upper = ch >= u'A' && ch <= u'Z';
    switch (validation)
    {
    case Validation::Integer:
        if (digit)
            return ch;
        // A minus is taken at the very start and once. The digit test above has already accepted 0
        // to 9.
        if (ch == u'-' && pos == 0 && t.find(u'-') == std::u16string::npos)
            return ch;
        return 0;
    case Validation::Float:
        if (digit)
            return ch;
        if (ch == u'-' && pos == 0 && t.find(u'-') == std::u16string::npos)
            return ch;
        // One point is enough for a Float, and it may come first; exponents and commas are
        // dropped.
        if (ch == u'.' && t.find(u'.') == std::u16string::npos)
            return ch;
        return 0;
    case Validation::Alphanumeric:
        return digit || lower || upper ? ch : 0;
    case Validation::Username:
        // Capitals are folded to lower case instead of being refused.
        if (upper)
            return char16_t(ch - u'A' + u'a');
        return lower || digit ? ch : 0;
    case Validation::Name:
    {
        const int32_t len = int32_t(t.size());
        // Both callers pass the text's length as pos, so the clamp makes last and next the final
        // character. On empty text last is a space, which makes the first letter a capital: "john
        // smith" becomes "John Smith".
        const char16_t last = len > 0 ? t[size_t(std::clamp(pos, 0, len - 1))] : u' ';
        const char16_t next = len > 0 ? t[size_t(std::clamp(pos + 1, 0, len - 1))] : u'\n';
        if (lower)
            return last == u' ' ? char16_t(ch - u'a' + u'A') : ch;
        // A capital stays after a space or an apostrophe and is lowered elsewhere, so "O'Brien" is
        // kept and "JOHN" becomes "John".
        if (upper)
            return last == u' ' || last == u'\'' ? ch : char16_t(ch - u'A' + u'a');
        // One apostrophe is allowed in the whole text, and not at the start of a word.
        if (ch == u'\'')
            return last != u' ' && last != u'\'' && next != u'\'' && t.find(u'\'') == std::u16string::npos ? ch : 0;
        if (ch == u' ')
            return last != u' ' && last != u'\'' && next != u' ' && next != u'\'' ? ch : 0;
        return 0;
    }
    case Validation::None:
        break;
    }
    return ch;
}

void UIInput::Init()
{
    // Without a label the flag stays set, so a later call tries again.
    if (!mDoInit || !Exists(label))
        return;
    // Cleared before the work, because UpdateLabel at the end calls Init while the flag is set and
    // would recurse.
    mDoInit = false;
    mDefaultText = label->get_text();
    mDefaultColor = label->get_color();
    label->set_supportEncoding(false);
    if (label->get_alignment() == DORUText::Alignment::Justified)
    {
        label->set_alignment(DORUText::Alignment::Left);
        OrrinEngine::Debug::LogWarning(
            AsObject(String::New("Input fields using labels with justified alignment are not supported at this time")),
            AsObject(this));
    }
    // Kept because UpdateLabel switches the label's pivot while long text scrolls, and
    // RestoreLabelPivot needs the one it began with.
    mPivot = label->get_pivot();
    mPosition = label->get_cachedTransform()->get_localPosition().x;
    UpdateLabel();
}

void UIInput::SaveToPlayerPrefs(String* val)
{
    if (IsEmpty(savedAs))
        return;
    // A password would sit in the preferences file in the clear.
    if (inputType == InputType::Password)
        return;
    // An empty value removes the key, so the next LoadValue finds none and falls back to the
    // field's initial text.
    if (IsEmpty(val))
        OrrinEngine::PlayerPrefs::DeleteKey(savedAs);
    else
        OrrinEngine::PlayerPrefs::SetString(savedAs, val);
}

void UIInput::LoadValue()
{
    if (IsEmpty(savedAs))
        return;
    // The initial text is taken first, as the fallback. Clearing mValue then makes set_value see a
    // change and run its redraw and onChange even when the stored text equals the initial one.
    String* val = UnescapeNewLines(mValue);
    mValue = String::GetEmpty();
    // A password is not read back either: whatever a key holds did not come from this field.
    const bool stored = inputType != InputType::Password && OrrinEngine::PlayerPrefs::HasKey(savedAs);
    set_value(stored ? OrrinEngine::PlayerPrefs::GetString(savedAs) : val);
}

void UIInput::Start()
{
    // Carries selectOnTab over to a UIKeyNavigation as its down target. An existing navigation
    // component keeps its own setting, and the old field is dropped either way.
    if (Exists(selectOnTab))
    {
        ScriptRuntime::Ref<UIKeyNavigation> nav = get_gameObject()->GetComponent<UIKeyNavigation>();
        if (!Exists(nav.Get()))
        {
            nav = get_gameObject()->AddComponent<UIKeyNavigation>();
            nav->onDown = selectOnTab;
        }
    }
    selectOnTab = nullptr;
    if (mLoadSavedValue && !IsEmpty(savedAs))
        LoadValue();
    else
        set_value(UnescapeNewLines(mValue));
}

// The six wrappers from here to Cleanup dispatch to a script override, or to the Base method
// registered under the same name in the class table.
void UIInput::OnSelect(bool isSelected)
{
    ScriptRuntime::CallVirtual<&UIInput::BaseOnSelect>(AsObject(this), isSelected);
}

void UIInput::Update()
{
    ScriptRuntime::CallVirtual<&UIInput::BaseUpdate>(AsObject(this));
}

void UIInput::Insert(String* text)
{
    ScriptRuntime::CallVirtual<&UIInput::BaseInsert>(AsObject(this), text);
}

void UIInput::OnPress(bool isPressed)
{
    ScriptRuntime::CallVirtual<&UIInput::BaseOnPress>(AsObject(this), isPressed);
}

void UIInput::OnDrag(OrrinEngine::Vector2 delta)
{
    ScriptRuntime::CallVirtual<&UIInput::BaseOnDrag>(AsObject(this), delta);
}

void UIInput::Cleanup()
{
    ScriptRuntime::CallVirtual<&UIInput::BaseCleanup>(AsObject(this));
}

void UIInput::BaseOnSelect(bool isSelected)
{
    if (isSelected)
        OnSelectEvent();
    else
        OnDeselectEvent();
}

void UIInput::OnSelectEvent()
{
    selection = this;
    if (mDoInit)
        Init();
    // Marks the selection as pending with the current frame number; BaseUpdate completes it in a
    // later frame, and -1 means nothing is pending.
    if (Exists(label) && DORUTools::GetActive(this))
        mSelectMe = OrrinEngine::Time::get_frameCount();
}

void UIInput::OnDeselectEvent()
{
    if (mDoInit)
        Init();
    if (Exists(label) && DORUTools::GetActive(this))
    {
        // Closes the keyboard and drops the wait flag, which is static and would otherwise carry
        // over to the next field selected.
        if (KeyboardOpen())
        {
            mWaitForKeyboard = false;
            mKeyboard->set_active(false);
            mKeyboard = nullptr;
        }
        if (IsEmpty(mValue))
        {
            label->set_text(mDefaultText);
            label->set_color(mDefaultColor);
        }
        else
            label->set_text(mValue);
        Input::set_imeCompositionMode(OrrinEngine::IMECompositionMode::Auto);
        RestoreLabelPivot();
    }
    // Cleared before UpdateLabel, so that the redraw treats the field as unselected and cleans up
    // the caret and highlight.
    selection = nullptr;
    UpdateLabel();
}

void UIInput::OpenKeyboard()
{
    String* text;
    OrrinEngine::TouchScreenKeyboardType kt;
    if (get_inputShouldBeHidden())
    {
        TouchScreenKeyboard::set_hideInput(true);
        kt = OrrinEngine::TouchScreenKeyboardType(keyboardType);
        // A sentinel character gives the hidden box something to delete; without it a backspace
        // there would leave no trace for BaseUpdate.
        text = String::New("|");
    }
    else
    {
        TouchScreenKeyboard::set_hideInput(false);
        kt = inputType == InputType::Password ? OrrinEngine::TouchScreenKeyboardType::Default
                                              : OrrinEngine::TouchScreenKeyboardType(keyboardType);
        // The visible box edits the whole value itself, so it starts with the current text and the
        // field's own selection is collapsed.
        text = IsEmpty(mValue) ? String::GetEmpty() : mValue;
        mSelectionStart = mSelectionEnd;
    }
    // Set until the keyboard reports itself active. Without the wait, BaseUpdate would see a
    // keyboard that is not up yet as closed and submit at once.
    mWaitForKeyboard = true;
    if (inputType == InputType::Password)
        mKeyboard = TouchScreenKeyboard::Open(text, kt, false, false, true);
    else
        mKeyboard = TouchScreenKeyboard::Open(text, kt, !get_inputShouldBeHidden() && inputType == InputType::AutoCorrect,
                                              label->get_multiLine() && !hideInput, false, false, get_defaultText());
}

void UIInput::BaseUpdate()
{
    if (!get_isSelected())
        return;
    if (mDoInit)
        Init();
    if (mWaitForKeyboard)
    {
        if (KeyboardOpen() && !mKeyboard->get_active())
            return;
        mWaitForKeyboard = false;
    }
    // The second half of selecting, run once in a frame after OnSelectEvent: it puts the caret at
    // the end, or selects the whole text when selectAllTextOnFocus is set, and starts the input
    // source for the platform.
    if (mSelectMe != -1 && mSelectMe != OrrinEngine::Time::get_frameCount())
    {
        mSelectMe = -1;
        mSelectionEnd = IsEmpty(mValue) ? 0 : mValue->get_Length();
        mDrawStart = 0;
        mSelectionStart = selectAllTextOnFocus ? 0 : mSelectionEnd;
        label->set_color(activeTextColor);
        if (IsPhone())
            OpenKeyboard();
        else
        {
            ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* corners = label->get_worldCorners();
            OrrinEngine::Vector3 p = (*corners)[0];
            if (Exists(UICamera::current) && Exists(UICamera::current->get_cachedCamera()))
                p = UICamera::current->get_cachedCamera()->WorldToScreenPoint(p);
            // Screen points count up from the bottom, while the composition position counts down
            // from the top: on a screen 1080 high, a y of 200 becomes 880.
            p.y = float(OrrinEngine::Screen::get_height()) - p.y;
            Input::set_imeCompositionMode(OrrinEngine::IMECompositionMode::On);
            Input::set_compositionCursorPos(OrrinEngine::Vector2(p.x, p.y));
        }
        UpdateLabel();
        // Characters that arrived in this same frame must not be lost, so the method goes on when
        // there are some.
        if (IsEmpty(Input::get_inputString()))
            return;
    }
    if (KeyboardOpen())
    {
        String* text = mKeyboard->get_text();
        if (get_inputShouldBeHidden())
        {
            // The keyboard's box holds one sentinel character; what follows it was typed, its loss a backspace.
            if (!String::op_Equality(text, String::New("|")))
            {
                if (IsEmpty(text))
                    DoBackspace();
                else
                    Insert(text->Substring(1));
                mKeyboard->set_text(String::New("|"));
            }
        }
        else if (!String::op_Equality(mCached, text))
        {
            // Recorded before set_value, which compares it with the validated text to decide
            // whether the keyboard needs correcting.
            mCached = text;
            set_value(text);
        }
        if (mKeyboard->get_done() || !mKeyboard->get_active())
        {
            if (!mKeyboard->get_wasCanceled())
                Submit();
            // Dropped before deselecting, so OnDeselectEvent finds no keyboard left to close.
            // Submit has run by then, unless the user cancelled.
            mKeyboard = nullptr;
            set_isSelected(false);
            mCached = String::GetEmpty();
        }
    }
    else
    {
        String* ime = Ime();
        String* typed = Input::get_inputString();
        // While a composition is under way the typed characters are held back; the finished text
        // arrives once the composition is empty.
        if (IsEmpty(ime) && !IsEmpty(typed))
        {
            for (char16_t c : typed->View())
            {
                // Control characters are skipped, the line break among them: Return is handled
                // further down, where it may submit instead.
                if (c < u' ' || (c >= 0xF700 && c <= 0xF703))
                    continue;
                Insert(Text(std::u16string(1, c)));
            }
        }
        // Acts when the composition changes. With the value "ab" and a composition of two
        // characters the end goes to 4, past the value itself, and when the composition ends it
        // falls back to the start. The methods that cut mValue must therefore clamp.
        if (!String::op_Equality(mLastIME ? mLastIME : String::GetEmpty(), ime))
        {
            mSelectionEnd = IsEmpty(ime) ? mSelectionStart : (IsEmpty(mValue) ? 0 : mValue->get_Length()) + ime->get_Length();
            mLastIME = ime;
            UpdateLabel();
            ExecuteOnChange();
        }
    }
    // Toggles the caret every half second; UpdateLabel restarts the interval.
    if (Exists(mCaret) && mNextBlink < RealTime::get_time())
    {
        mNextBlink = RealTime::get_time() + 0.5f;
        mCaret->set_enabled(!mCaret->get_enabled());
    }
    // The caret and highlight are drawn by UpdateLabel, so a fade of the label has to trigger a
    // redraw.
    if (get_isSelected() && Exists(label) && mLastAlpha != label->finalAlpha)
        UpdateLabel();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
    {
        const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
        // NewLine inserts a break whatever the label is like. Default does so just for a
        // multi-line label that does not clamp its content, without validation and without Ctrl
        // held; otherwise Return submits.
        if (onReturnKey == OnReturnKey::NewLine ||
            (onReturnKey == OnReturnKey::Default && Exists(label) && label->get_multiLine() && !ctrl &&
             label->get_overflowMethod() != UILabel::Overflow::ClampContent && validation == Validation::None))
            Insert(String::New("\n"));
        else
        {
            UICamera::currentScheme = UICamera::ControlScheme::Controller;
            // Set for the length of Submit, so onSubmit listeners can see that Return caused it.
            UICamera::currentKey = KeyCode::Return;
            Submit();
            UICamera::currentKey = KeyCode::None;
        }
    }
}

// Deletes by selecting: with no selection the end moves back by one, and inserting nothing then
// removes the range. For "abc" with the caret at 3 the end becomes 2, the left part is "ab", the
// right part is empty, and "ab" remains. At position 0 there is nothing to delete.
void UIInput::DoBackspace()
{
    if (IsEmpty(mValue))
        return;
    if (mSelectionStart == mSelectionEnd)
    {
        if (mSelectionStart < 1)
            return;
        --mSelectionEnd;
    }
    Insert(String::GetEmpty());
}

// Replaces the selection with the text, or inserts at the caret when nothing is selected.
// Inserting "X" into "hello" with 1 to 3 selected joins "h", "X" and "lo" into "hXlo" and leaves
// the caret at 2. Saving is left to Submit.
void UIInput::BaseInsert(String* text)
{
    const std::u16string left = Chars(GetLeftText());
    const std::u16string right = Chars(GetRightText());
    std::u16string sb = left;
    const std::u16string typed = Chars(text);
    for (char16_t c : typed)
    {
        if (c == u'\b')
        {
            DoBackspace();
            continue;
        }
        // The part right of the selection counts towards the limit too, so typing stops instead of
        // pushing old text off the end.
        if (characterLimit > 0 && int32_t(sb.size() + right.size()) >= characterLimit)
            break;
        if (onValidate)
            c = onValidate->Invoke(Text(sb), int32_t(sb.size()), c);
        else if (validation != Validation::None)
            c = Validate(Text(sb), int32_t(sb.size()), c);
        if (c != 0)
            sb.push_back(c);
    }
    // Taken before the right part is added, so the caret stands just after the inserted text.
    mSelectionStart = int32_t(sb.size());
    mSelectionEnd = mSelectionStart;
    // The right part is validated again because its context has changed: with Name, a space typed
    // after the A of "Ann" gives "A Nn".
    for (char16_t c : right)
    {
        if (onValidate)
            c = onValidate->Invoke(Text(sb), int32_t(sb.size()), c);
        else if (validation != Validation::None)
            c = Validate(Text(sb), int32_t(sb.size()), c);
        if (c != 0)
            sb.push_back(c);
    }
    mValue = Text(sb);
    UpdateLabel();
    ExecuteOnChange();
}

// The text before the selection, whichever way it was dragged; the cut is held to the value's
// length because Substring fails beyond it.
String* UIInput::GetLeftText()
{
    const int32_t min = std::min(mSelectionStart, mSelectionEnd);
    return IsEmpty(mValue) || min < 0 ? String::GetEmpty() : mValue->Substring(0, std::min(min, mValue->get_Length()));
}

// The text after the selection, empty when the selection reaches the end or goes past it.
String* UIInput::GetRightText()
{
    const int32_t max = std::max(mSelectionStart, mSelectionEnd);
    return IsEmpty(mValue) || max >= mValue->get_Length() ? String::GetEmpty() : mValue->Substring(std::max(max, 0));
}

String* UIInput::GetSelection()
{
    if (IsEmpty(mValue) || mSelectionStart == mSelectionEnd)
        return String::GetEmpty();
    const int32_t min = std::clamp(std::min(mSelectionStart, mSelectionEnd), 0, mValue->get_Length());
    const int32_t max = std::clamp(std::max(mSelectionStart, mSelectionEnd), 0, mValue->get_Length());
    return mValue->Substring(min, max - min);
}

// Meets the pointer's ray with the plane through three corners of the label, so it also works for
// tilted labels. The label knows just the visible part of the text, so mDrawStart is added to get
// an index into the whole value. A ray that misses the plane gives 0.
int32_t UIInput::GetCharUnderMouse()
{
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* corners = label->get_worldCorners();
    const OrrinEngine::Ray ray = UICamera::get_currentRay();
    const OrrinEngine::Plane p((*corners)[0], (*corners)[1], (*corners)[2]);
    float dist = 0.0f;
    return p.Raycast(ray, dist) ? mDrawStart + label->GetCharacterIndexAtPosition(ray.GetPoint(dist), false) : 0;
}

void UIInput::BaseOnPress(bool isPressed)
{
    if (!isPressed || !get_isSelected() || !Exists(label) ||
        (UICamera::currentScheme != UICamera::ControlScheme::Mouse &&
         UICamera::currentScheme != UICamera::ControlScheme::Touch))
        return;
    set_selectionEnd(GetCharUnderMouse());
    // With Shift held the start stays put, so a click extends the selection; otherwise it joins
    // the caret and the selection is empty.
    if (!Input::GetKey(KeyCode::LeftShift) && !Input::GetKey(KeyCode::RightShift))
        set_selectionStart(mSelectionEnd);
}

// Dragging moves the caret end alone, so the text from the pressed position to the pointer is
// selected.
void UIInput::BaseOnDrag(OrrinEngine::Vector2)
{
    if (Exists(label) && (UICamera::currentScheme == UICamera::ControlScheme::Mouse ||
                          UICamera::currentScheme == UICamera::ControlScheme::Touch))
        set_selectionEnd(GetCharUnderMouse());
}

// The two overlay widgets are switched off and kept for the next selection, while the texture is
// destroyed. UpdateLabel makes a new one when needed, and PrepareOverlay hands it to the kept
// widgets.
void UIInput::BaseCleanup()
{
    if (Exists(mHighlight))
        mHighlight->set_enabled(false);
    if (Exists(mCaret))
        mCaret->set_enabled(false);
    if (Exists(mBlankTex))
    {
        DORUTools::Destroy(mBlankTex);
        mBlankTex = nullptr;
    }
}

void UIInput::Submit()
{
    if (!DORUTools::GetActive(this))
        return;
    if (mDoInit)
        Init();
    // current names the field to the listeners and also guards against re-entry: a Submit from
    // inside a listener skips the callbacks but still saves.
    if (!current)
    {
        current = this;
        EventDelegate::Execute(onSubmit);
        current = nullptr;
    }
    // Saved after the listeners have run, so a value they changed is the one stored.
    SaveToPlayerPrefs(mValue);
}

// Shares the guard with Submit: a listener that sets a value does not set off onChange again, and
// changes made during onSubmit are not announced.
void UIInput::ExecuteOnChange()
{
    if (current || !EventDelegate::IsValid(onChange))
        return;
    current = this;
    EventDelegate::Execute(onChange);
    current = nullptr;
}

// Changes the horizontal part alone and starts from the remembered pivot, so a top or bottom
// alignment survives.
void UIInput::SetPivotToLeft()
{
    OrrinEngine::Vector2 po = DORUMath::GetPivotOffset(mPivot);
    po.x = 0.0f;
    label->set_pivot(DORUMath::GetPivot(po));
}

void UIInput::SetPivotToRight()
{
    OrrinEngine::Vector2 po = DORUMath::GetPivotOffset(mPivot);
    po.x = 1.0f;
    label->set_pivot(DORUMath::GetPivot(po));
}

void UIInput::RestoreLabelPivot()
{
    if (Exists(label) && label->get_pivot() != mPivot)
        label->set_pivot(mPivot);
}

// Makes the overlay a child of the label on first use and refreshes it afterwards. Its quads are
// written by PrintOverlay in UpdateLabel, which is why fillGeometry is off. The pivot is copied
// each time because scrolling may have switched the label's.
UITexture* UIInput::PrepareOverlay(UITexture* existing, const char* name)
{
    if (!Exists(existing))
    {
        UITexture* tex = AddWidgetChild<UITexture>(label->get_gameObject().Get(), String::New(name));
        tex->set_mainTexture(reinterpret_cast<OrrinEngine::Texture*>(mBlankTex));
        tex->fillGeometry = false;
        tex->set_pivot(label->get_pivot());
        tex->SetAnchor(label->get_cachedTransform());
        return tex;
    }
    existing->set_pivot(label->get_pivot());
    existing->set_mainTexture(reinterpret_cast<OrrinEngine::Texture*>(mBlankTex));
    existing->MarkAsChanged();
    existing->set_enabled(true);
    return existing;
}

// Works out what the label shows: the placeholder, the masked or plain value with the composition
// at the caret, and for a clamped single line just the part around the caret. It then rebuilds the
// caret and highlight over that text.
void UIInput::UpdateLabel()
{
    if (!Exists(label))
        return;
    if (mDoInit)
        Init();
    const bool selected = get_isSelected();
    String* fullText = get_value();
    const bool isEmpty = IsEmpty(fullText) && IsEmpty(Ime());
    // The placeholder colour is for an empty field that is not selected; a selected empty field
    // shows no text at all.
    label->set_color(isEmpty && !selected ? mDefaultColor : activeTextColor);
    std::u16string processed;
    if (isEmpty)
    {
        processed = selected ? std::u16string() : Chars(mDefaultText);
        RestoreLabelPivot();
    }
    else
    {
        if (inputType == InputType::Password)
        {
            // An x stands in when the bitmap font has no asterisk. One mask character is used per
            // character of the value, so caret positions still match.
            char16_t mask = u'*';
            ScriptRuntime::Ref<UIFont> font = label->get_bitmapFont();
            if (Exists(font.Get()) && font->get_bmFont() && !font->get_bmFont()->GetGlyph('*'))
                mask = u'x';
            processed.assign(size_t(fullText ? fullText->get_Length() : 0), mask);
        }
        else
            processed = Chars(fullText);
        // The caret may lie past the value during a composition, so it is clamped before the text
        // is split there.
        const int32_t p = selected ? std::min(int32_t(processed.size()), get_cursorPosition()) : 0;
        processed = processed.substr(0, size_t(p)) + (selected ? Chars(Ime()) : std::u16string()) + processed.substr(size_t(p));
        if (selected && label->get_overflowMethod() == UILabel::Overflow::ClampContent && label->get_maxLineCount() == 1)
        {
            // Used as the number of leading characters to leave out so that the end of the text
            // fits. If ten fit and fifteen are typed, the offset is 5 and drawing starts at 5,
            // held to the right. Moving the caret to 3 then starts drawing at 3, held to the left.
            const int32_t offset = label->CalculateOffsetToFit(Text(processed));
            if (offset == 0)
            {
                mDrawStart = 0;
                RestoreLabelPivot();
            }
            else if (p < mDrawStart)
            {
                mDrawStart = p;
                SetPivotToLeft();
            }
            else if (offset < mDrawStart)
            {
                // The text has become shorter, so the window slides back instead of leaving room
                // unused at the end.
                mDrawStart = offset;
                SetPivotToLeft();
            }
            else
            {
                // Measures the text up to the caret alone; a larger offset than the current one
                // means the caret has run off the right edge.
                const int32_t offset2 = label->CalculateOffsetToFit(Text(processed.substr(0, size_t(p))));
                if (offset2 > mDrawStart)
                {
                    mDrawStart = offset2;
                    SetPivotToRight();
                }
            }
            if (mDrawStart != 0)
                processed = processed.substr(std::min(size_t(mDrawStart), processed.size()));
        }
        else
        {
            mDrawStart = 0;
            RestoreLabelPivot();
        }
    }
    label->set_text(Text(processed));
    // An unselected field has no caret, and a keyboard with its own box shows one there, so the
    // overlays go.
    if (!selected || (KeyboardOpen() && !get_inputShouldBeHidden()))
    {
        Cleanup();
        return;
    }
    // The label holds the text from mDrawStart on, so positions are shifted to match what it
    // shows.
    const int32_t start = mSelectionStart - mDrawStart;
    const int32_t end = mSelectionEnd - mDrawStart;
    // A plain white texture lets the caret and selection colours come out unchanged.
    if (!Exists(mBlankTex))
    {
        mBlankTex = ScriptRuntime::New<OrrinEngine::Texture2D>(2, 2, OrrinEngine::TextureFormat::ARGB32, false);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x)
                mBlankTex->SetPixel(x, y, OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        mBlankTex->Apply();
    }
    if (start != end)
        mHighlight = PrepareOverlay(mHighlight, "Input Highlight");
    mCaret = PrepareOverlay(mCaret, "Input Caret");
    if (start != end)
    {
        label->PrintOverlay(start, end, mCaret->geometry, mHighlight->geometry, caretColor, selectionColor);
        mHighlight->set_enabled(mHighlight->get_hasVertices());
    }
    else
    {
        label->PrintOverlay(start, start, mCaret->geometry, nullptr, caretColor, selectionColor);
        if (Exists(mHighlight))
            mHighlight->set_enabled(false);
    }
    // Starts the blink interval afresh, and PrepareOverlay has just enabled the caret, so it stays
    // visible for half a second after an edit.
    mNextBlink = RealTime::get_time() + 0.5f;
    mLastAlpha = label->finalAlpha;
}

}

// The part before the slash nests the enums in UIInput for scripts; the entries come from the
// macro lists that also define the C++ enums.
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, InputType, "", "UIInput/InputType", UiToolkit::GetScriptImage, GRUM_ENUM_InputType)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, InputValidation, "", "UIInput/Validation", UiToolkit::GetScriptImage,
                         GRUM_ENUM_InputValidation)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, InputKeyboardType, "", "UIInput/KeyboardType", UiToolkit::GetScriptImage,
                         GRUM_ENUM_InputKeyboardType)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, InputOnReturnKey, "", "UIInput/OnReturnKey", UiToolkit::GetScriptImage,
                         GRUM_ENUM_InputOnReturnKey)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIInput::OnValidate, System::MulticastDelegate, "", "UIInput/OnValidate",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // The signature is the one both validation loops call: the text so far, the position and the
    // character, returning the character to keep or 0.
    ScriptRuntime::DelegateOf<char16_t(System::String*, int32_t, char16_t)>::DefineInvoke<UiToolkit::UIInput::OnValidate>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIInput, OrrinEngine::ScriptBehaviour, "", "UIInput", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIInput;
    // Static, so there is one current and one selection for all fields together.
    builder.StaticField<&Self::current>("current");
    builder.StaticField<&Self::selection>("selection");
    SCRIPT_FIELD(label);
    SCRIPT_FIELD(inputType);
    SCRIPT_FIELD(onReturnKey);
    SCRIPT_FIELD(keyboardType);
    SCRIPT_FIELD(hideInput);
    SCRIPT_FIELD(selectAllTextOnFocus, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(validation);
    SCRIPT_FIELD(characterLimit);
    SCRIPT_FIELD(savedAs);
    // Private to scripts yet still serialized, so Start receives the stored setting and can carry
    // it over.
    SCRIPT_FIELD(selectOnTab, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(activeTextColor);
    SCRIPT_FIELD(caretColor);
    SCRIPT_FIELD(selectionColor);
    SCRIPT_FIELD(onSubmit);
    SCRIPT_FIELD(onChange);
    SCRIPT_FIELD(onValidate, kFieldPublic | kFieldNotSerialized);
    // Serialized as the field's initial text, whose escaped line breaks Start or LoadValue turns
    // into real ones.
    SCRIPT_FIELD(mValue, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mDefaultText, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDefaultColor, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mPosition, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDoInit, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mPivot, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mLoadSavedValue, kFieldFamily | kFieldNotSerialized);
    builder.StaticField<&Self::mDrawStart>("mDrawStart", kFieldFamily);
    builder.StaticField<&Self::mLastIME>("mLastIME", kFieldFamily);
    builder.StaticField<&Self::mKeyboard>("mKeyboard", kFieldFamily);
    builder.StaticField<&Self::mWaitForKeyboard>("mWaitForKeyboard", kFieldFamily);
    SCRIPT_FIELD(mSelectionStart, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mSelectionEnd, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mHighlight, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mCaret, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mBlankTex, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mNextBlink, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mLastAlpha, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mCached, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mSelectMe, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    // The older names stay callable by scripts.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(get_defaultText);
    SCRIPT_METHOD(set_defaultText);
    SCRIPT_METHOD(get_isSelected);
    SCRIPT_METHOD(set_isSelected);
    SCRIPT_METHOD(get_selected);
    SCRIPT_METHOD(set_selected);
#pragma GCC diagnostic pop
    SCRIPT_METHOD(get_inputShouldBeHidden);
    SCRIPT_METHOD(get_cursorPosition);
    SCRIPT_METHOD(set_cursorPosition);
    SCRIPT_METHOD(get_selectionStart);
    SCRIPT_METHOD(set_selectionStart);
    SCRIPT_METHOD(get_selectionEnd);
    SCRIPT_METHOD(set_selectionEnd);
    SCRIPT_METHOD(get_caret);
    // Validate has two overloads, so the cast picks one for each registration: the whole-text one
    // is public, the one for single characters open to subclasses alone.
    builder.Method<static_cast<System::String* (Self::*)(System::String*)>(&Self::Validate)>("Validate");
    builder.Method<static_cast<char16_t (Self::*)(System::String*, int32_t, char16_t)>(&Self::Validate)>("Validate",
                                                                                                      kMethodFamily);
    SCRIPT_METHOD(Submit);
    SCRIPT_METHOD(UpdateLabel);
    SCRIPT_METHOD(RemoveFocus);
    SCRIPT_METHOD(SaveValue);
    SCRIPT_METHOD(LoadValue);
    SCRIPT_METHOD(Start, kMethodFamily);
    SCRIPT_METHOD(OnDisable, kMethodFamily);
    // Registered under the plain names that scripts override; the wrappers above dispatch through
    // these entries.
    builder.Virtual<&Self::BaseOnSelect>("OnSelect", kMethodFamily);
    builder.Virtual<&Self::BaseUpdate>("Update", kMethodFamily);
    builder.Virtual<&Self::BaseInsert>("Insert", kMethodFamily);
    builder.Virtual<&Self::BaseOnPress>("OnPress", kMethodFamily);
    builder.Virtual<&Self::BaseOnDrag>("OnDrag", kMethodFamily);
    builder.Virtual<&Self::BaseCleanup>("Cleanup", kMethodFamily);
    SCRIPT_METHOD(Init, kMethodFamily);
    SCRIPT_METHOD(SaveToPlayerPrefs, kMethodFamily);
    SCRIPT_METHOD(OnSelectEvent, kMethodFamily);
    SCRIPT_METHOD(OnDeselectEvent, kMethodFamily);
    SCRIPT_METHOD(DoBackspace, kMethodFamily);
    SCRIPT_METHOD(GetLeftText, kMethodFamily);
    SCRIPT_METHOD(GetRightText, kMethodFamily);
    SCRIPT_METHOD(GetSelection, kMethodFamily);
    SCRIPT_METHOD(GetCharUnderMouse, kMethodFamily);
    SCRIPT_METHOD(SetPivotToLeft, kMethodFamily);
    SCRIPT_METHOD(SetPivotToRight, kMethodFamily);
    SCRIPT_METHOD(RestoreLabelPivot, kMethodFamily);
    SCRIPT_METHOD(ExecuteOnChange, kMethodFamily);
}

// Registered without fields or methods, so that scripts and stored objects can refer to the class
// by name.
SCRIPT_DEFINE_CLASS(UiToolkit::UIInputOnGUI, OrrinEngine::ScriptBehaviour, "", "UIInputOnGUI", UiToolkit::GetScriptImage)
{
}
