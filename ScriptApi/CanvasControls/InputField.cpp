#include "ScriptApi/CanvasControls/InputField.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Char.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/Canvas/Text.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Text/Font.h"

namespace OrrinEngine::UI
{
namespace
{
bool InputFieldAlive(Object* object)
{
    return object && Object::op_Implicit(object);
}

bool InputFieldHandheld()
{
    switch (Application::get_platform())
    {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android:
    case RuntimePlatform::BB10Player: return true;
    default: return false;
    }
}

bool InputFieldAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool InputFieldDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t InputFieldCharAt(System::String* text, int32_t index)
{
    const int32_t length = text->get_Length();
    index = index < 0 ? 0 : (index > length - 1 ? length - 1 : index);
    return text->GetChars()[index];
}

bool InputFieldContains(System::String* text, char16_t c)
{
    return text->IndexOf(c) != -1;
}

System::String* InputFieldOf(char16_t c)
{
    return System::String::NewUtf16(&c, 1);
}
} // namespace

TouchScreenKeyboard* InputField::m_Keyboard = nullptr;

InputField::InputField()
    : m_EndEdit(ScriptRuntime::New<SubmitEvent>()), m_OnValueChange(ScriptRuntime::New<OnChangeEvent>()),
      m_Text(System::String::GetEmpty()), m_Vbo(ScriptRuntime::New<VertexList>()),
      m_OriginalText(System::String::GetEmpty()), m_ProcessingEvent(ScriptRuntime::New<Event>())
{
}

int32_t InputField::CompositionLength()
{
    System::String* composition = Input::get_compositionString();
    return composition ? composition->get_Length() : 0;
}

bool InputField::InPlaceEditing()
{
    return !TouchScreenKeyboard::get_isSupported();
}

TextGenerator* InputField::get_cachedInputTextGenerator()
{
    if (!m_InputTextCache)
        m_InputTextCache = ScriptRuntime::New<TextGenerator>();
    return m_InputTextCache;
}

void InputField::set_textComponent(Text* value)
{
    SetPropertyUtility::SetClass(m_TextComponent, value);
}

void InputField::set_placeholder(Graphic* value)
{
    SetPropertyUtility::SetClass(m_Placeholder, value);
}

void InputField::set_selectionColor(Color value)
{
    SetPropertyUtility::SetColor(m_SelectionColor, value);
}

void InputField::set_onEndEdit(SubmitEvent* value)
{
    SetPropertyUtility::SetClass(m_EndEdit, value);
}

void InputField::set_onValueChange(OnChangeEvent* value)
{
    SetPropertyUtility::SetClass(m_OnValueChange, value);
}

void InputField::set_onValidateInput(OnValidateInput* value)
{
    SetPropertyUtility::SetClass(m_OnValidateInput, value);
}

void InputField::set_characterLimit(int32_t value)
{
    SetPropertyUtility::SetStruct(m_CharacterLimit, value);
}

void InputField::set_contentType(InputContentType value)
{
    if (SetPropertyUtility::SetStruct(m_ContentType, value))
        EnforceContentType();
}

void InputField::set_lineType(LineType value)
{
    if (SetPropertyUtility::SetStruct(m_LineType, value))
        SetToCustomIfContentTypeIsNot({InputContentType::Standard, InputContentType::Autocorrected});
}

void InputField::set_inputType(InputType value)
{
    if (SetPropertyUtility::SetStruct(m_InputType, value))
        SetToCustomIfContentTypeIsNot({});
}

void InputField::set_keyboardType(TouchScreenKeyboardType value)
{
    if (SetPropertyUtility::SetStruct(m_KeyboardType, value))
        SetToCustomIfContentTypeIsNot({});
}

void InputField::set_characterValidation(CharacterValidation value)
{
    if (SetPropertyUtility::SetStruct(m_CharacterValidation, value))
        SetToCustomIfContentTypeIsNot({});
}

void InputField::set_asteriskChar(char16_t value)
{
    SetPropertyUtility::SetStruct(m_AsteriskChar, value);
}

void InputField::set_caretBlinkRate(float value)
{
    if (SetPropertyUtility::SetStruct(m_CaretBlinkRate, value) && m_AllowInput)
        SetCaretActive();
}

bool InputField::get_shouldHideMobileInput()
{
    return InputFieldHandheld() ? m_HideMobileInput : true;
}

void InputField::set_shouldHideMobileInput(bool value)
{
    SetPropertyUtility::SetStruct(m_HideMobileInput, value);
}

void InputField::SetToCustomIfContentTypeIsNot(std::initializer_list<InputContentType> allowed)
{
    if (m_ContentType == InputContentType::Custom)
        return;
    for (InputContentType type : allowed)
        if (m_ContentType == type)
            return;
    SetToCustom();
}

// Writes the fields directly, so the preset does not itself turn the content type into Custom.
void InputField::EnforceContentType()
{
    struct Preset
    {
        bool singleLine;
        InputType input;
        TouchScreenKeyboardType keyboard;
        CharacterValidation validation;
    };
    using K = TouchScreenKeyboardType;
    using V = CharacterValidation;
    Preset preset{};
    switch (m_ContentType)
    {
    case InputContentType::Standard: preset = {false, InputType::Standard, K::Default, V::None}; break;
    case InputContentType::Autocorrected: preset = {false, InputType::AutoCorrect, K::Default, V::None}; break;
    case InputContentType::IntegerNumber: preset = {true, InputType::Standard, K::NumberPad, V::Integer}; break;
    case InputContentType::DecimalNumber:
        preset = {true, InputType::Standard, K::NumbersAndPunctuation, V::Decimal};
        break;
    case InputContentType::Alphanumeric: preset = {true, InputType::Standard, K::ASCIICapable, V::Alphanumeric}; break;
    case InputContentType::Name: preset = {true, InputType::Standard, K::Default, V::Name}; break;
    case InputContentType::EmailAddress: preset = {true, InputType::Standard, K::EmailAddress, V::EmailAddress}; break;
    case InputContentType::Password: preset = {true, InputType::Password, K::Default, V::None}; break;
    case InputContentType::Pin: preset = {true, InputType::Password, K::NumberPad, V::Integer}; break;
    default: return;
    }
    if (preset.singleLine)
        m_LineType = LineType::SingleLine;
    m_InputType = preset.input;
    m_KeyboardType = preset.keyboard;
    m_CharacterValidation = preset.validation;
}

char16_t InputField::Validate(System::String* text, int32_t pos, char16_t ch)
{
    if (m_CharacterValidation == CharacterValidation::None || !get_enabled())
        return ch;
    switch (m_CharacterValidation)
    {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
    {
        // Nothing may be typed in front of a leading minus.
        if (pos == 0 && text->get_Length() > 0 && text->GetChars()[0] == u'-')
            return 0;
        if (InputFieldDigit(ch))
            return ch;
        if (ch == u'-' && pos == 0)
            return ch;
        if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && !InputFieldContains(text, u'.'))
            return ch;
        return 0;
    }
    case CharacterValidation::Alphanumeric:
        return InputFieldAsciiLetter(ch) || InputFieldDigit(ch) ? ch : 0;
    case CharacterValidation::Name:
    {
        const bool empty = text->get_Length() == 0;
        const char16_t lastChar = empty ? u' ' : InputFieldCharAt(text, pos);
        const char16_t nextChar = empty ? u'\n' : InputFieldCharAt(text, pos + 1);
        if (ScriptRuntime::IsLetter(ch))
        {
            if (ScriptRuntime::IsLower(ch) && lastChar == u' ')
                return ScriptRuntime::ToUpperInvariant(ch);
            if (ScriptRuntime::IsUpper(ch) && lastChar != u' ' && lastChar != u'\'')
                return ScriptRuntime::ToLowerInvariant(ch);
            return ch;
        }
        if (ch == u'\'')
        {
            if (lastChar != u' ' && lastChar != u'\'' && nextChar != u'\'' && !InputFieldContains(text, u'\''))
                return ch;
            return 0;
        }
        if (ch == u' ')
        {
            if (lastChar != u' ' && lastChar != u'\'' && nextChar != u' ' && nextChar != u'\'')
                return ch;
            return 0;
        }
        return 0;
    }
    case CharacterValidation::EmailAddress:
    {
        if (InputFieldAsciiLetter(ch) || InputFieldDigit(ch))
            return ch;
        if (ch == u'@' && !InputFieldContains(text, u'@'))
            return ch;
        for (const char16_t* special = kEmailSpecialCharacters; *special; ++special)
            if (ch == *special)
                return ch;
        if (ch == u'.')
        {
            if (text->get_Length() == 0)
                return ch;
            const char16_t lastChar = InputFieldCharAt(text, pos);
            const char16_t nextChar = InputFieldCharAt(text, pos + 1);
            return lastChar != u'.' && nextChar != u'.' ? ch : 0;
        }
        return 0;
    }
    default: return 0;
    }
}

System::String* InputField::get_text()
{
    if (m_Keyboard && m_Keyboard->get_active() && TouchScreenKeyboard::get_isSupported())
        return m_Keyboard->get_text();
    return m_Text;
}

// A null text is stored as the empty one: the editing code expects a string.
void InputField::set_text(System::String* value)
{
    if (!value)
        value = System::String::GetEmpty();
    if (System::String::Equals(get_text(), value))
        return;
    m_Text = value;
    if (m_Keyboard)
        m_Keyboard->set_text(m_Text);
    if (m_CaretPosition > m_Text->get_Length())
        m_CaretPosition = m_CaretSelectPosition = m_Text->get_Length();
    SendOnValueChangedAndUpdateLabel();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    if (!m_Text)
        m_Text = System::String::GetEmpty();
    m_DrawStart = 0;
    m_DrawEnd = m_Text->get_Length();
    if (InputFieldAlive(m_TextComponent))
    {
        m_TextComponent->RegisterDirtyVerticesCallback(
            System::Action<>::FromMember<&InputField::MarkGeometryAsDirty>(reinterpret_cast<System::Object*>(this)));
        m_TextComponent->RegisterDirtyVerticesCallback(
            System::Action<>::FromMember<&InputField::UpdateLabel>(reinterpret_cast<System::Object*>(this)));
        UpdateLabel();
    }
}

void InputField::OnDisable()
{
    m_BlinkCoroutine = nullptr;
    DeactivateInputField();
    if (InputFieldAlive(m_TextComponent))
    {
        m_TextComponent->UnregisterDirtyVerticesCallback(
            System::Action<>::FromMember<&InputField::MarkGeometryAsDirty>(reinterpret_cast<System::Object*>(this)));
        m_TextComponent->UnregisterDirtyVerticesCallback(
            System::Action<>::FromMember<&InputField::UpdateLabel>(reinterpret_cast<System::Object*>(this)));
    }
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (InputFieldAlive(m_CachedInputRenderer))
        m_CachedInputRenderer->SetVertices(static_cast<ScriptRuntime::ArrayOf<UIVertex>*>(nullptr), 0);
    Selectable::OnDisable();
}

void InputField::ActivateInputField()
{
    if (!InputFieldAlive(m_TextComponent) || !InputFieldAlive(m_TextComponent->get_font()) ||
        !ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) ||
        !ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this))
        return;
    if (get_isFocused() && m_Keyboard && !m_Keyboard->get_active())
    {
        m_Keyboard->set_active(true);
        m_Keyboard->set_text(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateInputFieldInternal()
{
    EventSystems::EventSystem* system = EventSystems::EventSystem::get_current();
    if (system->get_currentSelectedGameObject() != get_gameObject().Get())
        system->SetSelectedGameObject(get_gameObject().Get(), system->get_baseEventDataCache());
    if (TouchScreenKeyboard::get_isSupported())
    {
        if (Input::get_touchSupported())
            TouchScreenKeyboard::set_hideInput(get_shouldHideMobileInput());
        m_Keyboard = m_InputType == InputType::Password
                         ? TouchScreenKeyboard::Open(m_Text, m_KeyboardType, false, get_multiLine(), true)
                         : TouchScreenKeyboard::Open(m_Text, m_KeyboardType, m_InputType == InputType::AutoCorrect,
                                                     get_multiLine());
    }
    else
    {
        Input::set_imeCompositionMode(IMECompositionMode::On);
        OnFocus();
    }
    m_AllowInput = true;
    m_OriginalText = get_text();
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void InputField::DeactivateInputField()
{
    if (!m_AllowInput)
        return;
    m_HasDoneFocusTransition = false;
    m_AllowInput = false;
    if (InputFieldAlive(m_TextComponent) && ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this))
    {
        if (m_WasCanceled)
            set_text(m_OriginalText);
        if (m_Keyboard)
        {
            m_Keyboard->set_active(false);
            m_Keyboard = nullptr;
        }
        m_CaretPosition = m_CaretSelectPosition = 0;
        SendOnSubmit();
        Input::set_imeCompositionMode(IMECompositionMode::Auto);
    }
    MarkGeometryAsDirty();
}

void InputField::OnSelect(BaseEventData* eventData)
{
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData* eventData)
{
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left)
        return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData*)
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) ||
        !ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this))
        return;
    if (!get_isFocused())
        m_ShouldActivateNextUpdate = true;
}

// The keyboard path: the keyboard holds the edit, and each frame its text is filtered back into the field.
void InputField::LateUpdate()
{
    if (m_ShouldActivateNextUpdate)
    {
        if (!get_isFocused())
        {
            ActivateInputFieldInternal();
            m_ShouldActivateNextUpdate = false;
            return;
        }
        m_ShouldActivateNextUpdate = false;
    }
    if (InPlaceEditing() || !get_isFocused())
        return;
    AssignPositioningIfNeeded();
    if (!m_Keyboard || !m_Keyboard->get_active())
    {
        if (m_Keyboard && m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
        return;
    }
    System::String* val = m_Keyboard->get_text();
    if (!System::String::Equals(m_Text, val))
    {
        std::u16string built;
        const int32_t length = val->get_Length();
        for (int32_t i = 0; i < length; ++i)
        {
            char16_t c = val->GetChars()[i];
            if (c == u'\r' || c == 3)
                c = u'\n';
            System::String* soFar = System::String::NewUtf16(built);
            if (m_OnValidateInput)
                c = m_OnValidateInput->Invoke(soFar, int32_t(built.size()), c);
            else if (m_CharacterValidation != CharacterValidation::None)
                c = Validate(soFar, int32_t(built.size()), c);
            if (m_LineType == LineType::MultiLineSubmit && c == u'\n')
            {
                m_Text = soFar;
                m_Keyboard->set_text(m_Text);
                OnDeselect(nullptr);
                return;
            }
            if (c != 0)
                built.push_back(c);
        }
        if (m_CharacterLimit > 0 && int32_t(built.size()) > m_CharacterLimit)
            built.resize(size_t(m_CharacterLimit));
        m_Text = System::String::NewUtf16(built);
        set_caretSelectPositionInternal(m_Text->get_Length());
        set_caretPositionInternal(m_Text->get_Length());
        if (!System::String::Equals(m_Text, val))
            m_Keyboard->set_text(m_Text);
        SendOnValueChangedAndUpdateLabel();
    }
    if (m_Keyboard->get_done())
    {
        if (m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
    }
}

void InputField::OnUpdateSelected(BaseEventData* eventData)
{
    if (!get_isFocused())
        return;
    bool consumedEvent = false;
    while (Event::PopEvent(m_ProcessingEvent))
    {
        if (m_ProcessingEvent->get_rawType() != EventType::keyDown)
            continue;
        consumedEvent = true;
        if (KeyPressed(m_ProcessingEvent) == EditState::Finish)
        {
            DeactivateInputField();
            break;
        }
    }
    if (consumedEvent)
        UpdateLabel();
    eventData->Use();
}

// "Command" is the command key on the desktop platforms of that maker, Control elsewhere.
EditState InputField::KeyPressed(Event* evt)
{
    const int32_t modifiers = static_cast<int32_t>(evt->get_modifiers());
    const RuntimePlatform platform = Application::get_platform();
    const bool isMac = platform == RuntimePlatform::OSXEditor || platform == RuntimePlatform::OSXPlayer ||
                       platform == RuntimePlatform::OSXWebPlayer;
    const bool ctrl = (modifiers & static_cast<int32_t>(isMac ? EventModifiers::Command : EventModifiers::Control)) != 0;
    const bool shift = (modifiers & static_cast<int32_t>(EventModifiers::Shift)) != 0;
    const bool alt = (modifiers & static_cast<int32_t>(EventModifiers::Alt)) != 0;
    const bool ctrlOnly = ctrl && !alt && !shift;
    switch (evt->get_keyCode())
    {
    case KeyCode::Backspace: Backspace(); return EditState::Continue;
    case KeyCode::Delete: ForwardSpace(); return EditState::Continue;
    case KeyCode::Home: MoveTextStart(shift); return EditState::Continue;
    case KeyCode::End: MoveTextEnd(shift); return EditState::Continue;
    case KeyCode::A:
        if (ctrlOnly)
        {
            SelectAll();
            return EditState::Continue;
        }
        break;
    case KeyCode::C:
        if (ctrlOnly)
        {
            set_clipboard(GetSelectedString());
            return EditState::Continue;
        }
        break;
    case KeyCode::V:
        if (ctrlOnly)
        {
            ScriptRuntime::CallVirtual<static_cast<void (InputField::*)(System::String*)>(&InputField::Append)>(
                this, get_clipboard());
            return EditState::Continue;
        }
        break;
    case KeyCode::X:
        if (ctrlOnly)
        {
            set_clipboard(GetSelectedString());
            Delete();
            SendOnValueChangedAndUpdateLabel();
            return EditState::Continue;
        }
        break;
    case KeyCode::LeftArrow: MoveLeft(shift, ctrl); return EditState::Continue;
    case KeyCode::RightArrow: MoveRight(shift, ctrl); return EditState::Continue;
    case KeyCode::UpArrow: MoveUp(shift); return EditState::Continue;
    case KeyCode::DownArrow: MoveDown(shift); return EditState::Continue;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        if (m_LineType != LineType::MultiLineNewline)
            return EditState::Finish;
        break;
    case KeyCode::Escape: m_WasCanceled = true; return EditState::Finish;
    default: break;
    }
    char16_t c = evt->get_character();
    if (!get_multiLine() && c == u'\t')
        return EditState::Continue;
    if (c == u'\r' || c == 3)
        c = u'\n';
    if (IsValidChar(c))
        ScriptRuntime::CallVirtual<static_cast<void (InputField::*)(char16_t)>(&InputField::Append)>(this, c);
    if (c == 0 && CompositionLength() > 0)
        UpdateLabel();
    return EditState::Continue;
}

bool InputField::IsValidChar(char16_t c)
{
    if (c == 127)
        return false;
    if (c == u'\t' || c == u'\n')
        return true;
    return m_TextComponent->get_font()->HasCharacter(c);
}

// Control characters, tabs and line feeds among them, are dropped.
void InputField::Append(System::String* input)
{
    if (!InPlaceEditing() || !input)
        return;
    for (int32_t i = 0; i < input->get_Length(); ++i)
    {
        const char16_t c = input->GetChars()[i];
        if (c >= u' ')
            ScriptRuntime::CallVirtual<static_cast<void (InputField::*)(char16_t)>(&InputField::Append)>(this, c);
    }
}

void InputField::Append(char16_t input)
{
    if (!InPlaceEditing())
        return;
    if (m_OnValidateInput)
        input = m_OnValidateInput->Invoke(get_text(), get_caretPositionInternal(), input);
    else if (m_CharacterValidation != CharacterValidation::None)
        input = Validate(get_text(), get_caretPositionInternal(), input);
    if (input == 0)
        return;
    Insert(input);
}

void InputField::Insert(char16_t c)
{
    Delete();
    if (m_CharacterLimit > 0 && get_text()->get_Length() >= m_CharacterLimit)
        return;
    m_Text = get_text()->Insert(m_CaretPosition, InputFieldOf(c));
    set_caretSelectPositionInternal(get_caretPositionInternal() + 1);
    set_caretPositionInternal(get_caretSelectPositionInternal());
    SendOnValueChanged();
}

void InputField::Delete()
{
    if (m_CaretPosition == m_CaretSelectPosition)
        return;
    if (m_CaretPosition < m_CaretSelectPosition)
    {
        m_Text = get_text()->Remove(m_CaretPosition, m_CaretSelectPosition - m_CaretPosition);
        m_CaretSelectPosition = m_CaretPosition;
    }
    else
    {
        m_Text = get_text()->Remove(m_CaretSelectPosition, m_CaretPosition - m_CaretSelectPosition);
        m_CaretPosition = m_CaretSelectPosition;
    }
}

void InputField::Backspace()
{
    if (get_hasSelection())
    {
        Delete();
    }
    else
    {
        if (get_caretPositionInternal() <= 0)
            return;
        m_Text = get_text()->Remove(get_caretPositionInternal() - 1, 1);
        set_caretSelectPositionInternal(get_caretPositionInternal() - 1);
        set_caretPositionInternal(get_caretSelectPositionInternal());
    }
    SendOnValueChangedAndUpdateLabel();
}

void InputField::ForwardSpace()
{
    if (get_hasSelection())
    {
        Delete();
    }
    else
    {
        if (get_caretPositionInternal() >= get_text()->get_Length())
            return;
        m_Text = get_text()->Remove(get_caretPositionInternal(), 1);
    }
    SendOnValueChangedAndUpdateLabel();
}

System::String* InputField::GetSelectedString()
{
    if (!get_hasSelection())
        return System::String::GetEmpty();
    const int32_t startPos = std::min(m_CaretPosition, m_CaretSelectPosition);
    const int32_t endPos = std::max(m_CaretPosition, m_CaretSelectPosition);
    return get_text()->Substring(startPos, endPos - startPos);
}

// Through a scratch editor of the immediate-mode GUI, which owns the system copy buffer.
System::String* InputField::get_clipboard()
{
    auto* te = ScriptRuntime::New<TextEditor>();
    te->content->set_text(System::String::GetEmpty());
    te->Paste();
    System::String* pasted = te->content->get_text();
    return pasted ? pasted : System::String::GetEmpty();
}

void InputField::set_clipboard(System::String* value)
{
    auto* te = ScriptRuntime::New<TextEditor>();
    te->content->set_text(value);
    te->OnFocus();
    te->Copy();
}

void InputField::SendOnValueChanged()
{
    if (m_OnValueChange)
        m_OnValueChange->Invoke(get_text());
}

void InputField::SendOnSubmit()
{
    if (m_EndEdit)
        m_EndEdit->Invoke(m_Text);
}

void InputField::SendOnValueChangedAndUpdateLabel()
{
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::UpdateLabel()
{
    if (!InputFieldAlive(m_TextComponent) || !InputFieldAlive(m_TextComponent->get_font()) || m_PreventFontCallback)
        return;
    System::String* composition = Input::get_compositionString();
    System::String* fullText = get_text();
    if (composition && composition->get_Length() > 0)
        fullText = System::String::Concat(get_text()->Substring(0, m_CaretPosition), composition,
                                          get_text()->Substring(m_CaretPosition));
    System::String* processed = m_InputType == InputType::Password
                                    ? System::String::NewRepeated(m_AsteriskChar, fullText->get_Length())
                                    : fullText;
    const bool isEmpty = System::String::IsNullOrEmpty(fullText);
    if (InputFieldAlive(m_Placeholder))
        m_Placeholder->set_enabled(isEmpty);
    if (!m_AllowInput)
    {
        m_DrawStart = 0;
        m_DrawEnd = m_Text->get_Length();
    }
    if (!isEmpty)
    {
        const Vector2 extents = m_TextComponent->get_rectTransform()->get_rect().get_size();
        TextGenerationSettings settings = m_TextComponent->GetGenerationSettings(extents);
        settings.generateOutOfBounds = true;
        m_PreventFontCallback = true;
        get_cachedInputTextGenerator()->Populate(processed, settings);
        m_PreventFontCallback = false;
        SetDrawRangeToContainCaretPosition(get_cachedInputTextGenerator(), get_caretSelectPositionInternal(),
                                           m_DrawStart, m_DrawEnd);
        processed = processed->Substring(m_DrawStart, std::min(m_DrawEnd, processed->get_Length()) - m_DrawStart);
        SetCaretVisible();
    }
    m_TextComponent->set_text(processed);
    MarkGeometryAsDirty();
}

bool InputField::MayDrag(PointerEventData* eventData)
{
    return ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) &&
           ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this) &&
           eventData->get_button() == EventSystems::InputButton::Left && InputFieldAlive(m_TextComponent) &&
           !m_Keyboard;
}

void InputField::OnBeginDrag(PointerEventData* eventData)
{
    if (MayDrag(eventData))
        m_UpdateDrag = true;
}

void InputField::OnEndDrag(PointerEventData* eventData)
{
    if (MayDrag(eventData))
        m_UpdateDrag = false;
}

void InputField::OnDrag(PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    RectTransform* textRect = m_TextComponent->get_rectTransform();
    Vector2 localMousePos;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(textRect, eventData->get_position(),
                                                             eventData->get_pressEventCamera(), localMousePos);
    set_caretSelectPositionInternal(GetCharacterIndexFromPosition(localMousePos) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds = !RectTransformUtility::RectangleContainsScreenPoint(
        textRect, eventData->get_position(), eventData->get_pressEventCamera());
    if (m_DragPositionOutOfBounds && !m_DragCoroutine)
        m_DragCoroutine = StartCoroutine(MouseDragOutsideRect(eventData));
    eventData->Use();
}

ScriptRuntime::Enumerator InputField::MouseDragOutsideRect(PointerEventData* eventData)
{
    while (m_UpdateDrag && m_DragPositionOutOfBounds)
    {
        RectTransform* textRect = m_TextComponent->get_rectTransform();
        Vector2 localMousePos;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(textRect, eventData->get_position(),
                                                                 eventData->get_pressEventCamera(), localMousePos);
        const Rect rect = textRect->get_rect();
        if (get_multiLine())
        {
            if (localMousePos.y > rect.get_yMax())
                MoveUp(true, true);
            else if (localMousePos.y < rect.get_yMin())
                MoveDown(true, true);
        }
        else
        {
            if (localMousePos.x < rect.get_xMin())
                MoveLeft(true, false);
            else if (localMousePos.x > rect.get_xMax())
                MoveRight(true, false);
        }
        UpdateLabel();
        const float delay = get_multiLine() ? kVScrollSpeed : kHScrollSpeed;
        co_yield reinterpret_cast<System::Object*>(ScriptRuntime::New<WaitForSeconds>(delay));
    }
    m_DragCoroutine = nullptr;
}

// A press on a focused field places the caret; on an unfocused one the focus (in place) selects everything.
void InputField::OnPointerDown(PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    EventSystems::EventSystem::get_current()->SetSelectedGameObject(get_gameObject().Get(), eventData);
    const bool hadFocusBefore = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    if (!InPlaceEditing() && (!m_Keyboard || !m_Keyboard->get_active()))
    {
        ScriptRuntime::CallVirtual<&Selectable::OnSelect>(this, static_cast<BaseEventData*>(eventData));
        return;
    }
    if (hadFocusBefore)
    {
        const Vector2 pos = ScreenToLocal(eventData->get_position());
        set_caretSelectPositionInternal(GetCharacterIndexFromPosition(pos) + m_DrawStart);
        set_caretPositionInternal(get_caretSelectPositionInternal());
    }
    UpdateLabel();
    eventData->Use();
}

// Once the focused field showed the pressed look, it shows the highlighted one for later presses.
void InputField::DoStateTransition(SelectionState state, bool instant)
{
    if (m_HasDoneFocusTransition)
        state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed)
        m_HasDoneFocusTransition = true;
    Selectable::DoStateTransition(state, instant);
}

void InputField::Rebuild(CanvasUpdate update)
{
    if (update == CanvasUpdate::LatePreRender)
        UpdateGeometry();
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, InputContentType, "OrrinEngine.UI", "InputField/ContentType",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_InputContentType)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, InputType, "OrrinEngine.UI", "InputField/InputType",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_InputType)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, CharacterValidation, "OrrinEngine.UI", "InputField/CharacterValidation",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_CharacterValidation)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, LineType, "OrrinEngine.UI", "InputField/LineType",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_LineType)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, EditState, "OrrinEngine.UI", "InputField/EditState",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_EditState)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::SubmitEvent, OrrinEngine::Events::OrrinEvent<System::String*>,
                          "OrrinEngine.UI", "InputField/SubmitEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::OnChangeEvent, OrrinEngine::Events::OrrinEvent<System::String*>,
                          "OrrinEngine.UI", "InputField/OnChangeEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::OnValidateInput, System::MulticastDelegate, "OrrinEngine.UI",
                          "InputField/OnValidateInput", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<char16_t(System::String*, int32_t, char16_t)>::DefineInvoke<
        OrrinEngine::UI::OnValidateInput>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::InputField, OrrinEngine::UI::Selectable, "OrrinEngine.UI", "InputField",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using namespace OrrinEngine::EventSystems;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::InputField;
    builder.Implements<IUpdateSelectedHandler>();
    builder.Implements<IBeginDragHandler>();
    builder.Implements<IDragHandler>();
    builder.Implements<IEndDragHandler>();
    builder.Implements<IPointerClickHandler>();
    builder.Implements<ISubmitHandler>();
    builder.Implements<OrrinEngine::UI::ICanvasElement>();
    builder.StaticField<&InputField::m_Keyboard>("m_Keyboard", kFieldFamily);
#define INPUT_FIELD_SETTING(Member, Property)                                                                     \
    builder.Field<&InputField::Member>(#Member, kFieldFamily).Attribute<SerializeField>();                        \
    builder.Method<&InputField::get_##Property>("get_" #Property);                                                \
    builder.Method<&InputField::set_##Property>("set_" #Property);
    INPUT_FIELD_SETTING(m_TextComponent, textComponent)
    INPUT_FIELD_SETTING(m_Placeholder, placeholder)
    INPUT_FIELD_SETTING(m_ContentType, contentType)
    INPUT_FIELD_SETTING(m_InputType, inputType)
    INPUT_FIELD_SETTING(m_AsteriskChar, asteriskChar)
    INPUT_FIELD_SETTING(m_KeyboardType, keyboardType)
    INPUT_FIELD_SETTING(m_LineType, lineType)
    INPUT_FIELD_SETTING(m_HideMobileInput, shouldHideMobileInput)
    INPUT_FIELD_SETTING(m_CharacterValidation, characterValidation)
    INPUT_FIELD_SETTING(m_CharacterLimit, characterLimit)
    INPUT_FIELD_SETTING(m_EndEdit, onEndEdit)
    INPUT_FIELD_SETTING(m_OnValueChange, onValueChange)
    INPUT_FIELD_SETTING(m_OnValidateInput, onValidateInput)
    INPUT_FIELD_SETTING(m_SelectionColor, selectionColor)
    INPUT_FIELD_SETTING(m_Text, text)
    INPUT_FIELD_SETTING(m_CaretBlinkRate, caretBlinkRate)
#undef INPUT_FIELD_SETTING
#define INPUT_FIELD_STATE(Member) builder.Field<&InputField::Member>(#Member, kFieldFamily | kFieldNotSerialized);
    INPUT_FIELD_STATE(m_CaretPosition)
    INPUT_FIELD_STATE(m_CaretSelectPosition)
    INPUT_FIELD_STATE(caretRectTrans)
    INPUT_FIELD_STATE(m_CursorVerts)
    INPUT_FIELD_STATE(m_InputTextCache)
    INPUT_FIELD_STATE(m_CachedInputRenderer)
    INPUT_FIELD_STATE(m_PreventFontCallback)
    INPUT_FIELD_STATE(m_Vbo)
    INPUT_FIELD_STATE(m_AllowInput)
    INPUT_FIELD_STATE(m_ShouldActivateNextUpdate)
    INPUT_FIELD_STATE(m_UpdateDrag)
    INPUT_FIELD_STATE(m_DragPositionOutOfBounds)
    INPUT_FIELD_STATE(m_CaretVisible)
    INPUT_FIELD_STATE(m_BlinkCoroutine)
    INPUT_FIELD_STATE(m_BlinkStartTime)
    INPUT_FIELD_STATE(m_DrawStart)
    INPUT_FIELD_STATE(m_DrawEnd)
    INPUT_FIELD_STATE(m_DragCoroutine)
    INPUT_FIELD_STATE(m_OriginalText)
    INPUT_FIELD_STATE(m_WasCanceled)
    INPUT_FIELD_STATE(m_HasDoneFocusTransition)
    INPUT_FIELD_STATE(m_ProcessingEvent)
#undef INPUT_FIELD_STATE
    SCRIPT_METHOD(get_multiLine);
    SCRIPT_METHOD(get_isFocused);
    SCRIPT_METHOD(get_wasCanceled);
    SCRIPT_METHOD(get_caretPosition);
    SCRIPT_METHOD(set_caretPosition);
    SCRIPT_METHOD(get_selectionAnchorPosition);
    SCRIPT_METHOD(set_selectionAnchorPosition);
    SCRIPT_METHOD(get_selectionFocusPosition);
    SCRIPT_METHOD(set_selectionFocusPosition);
    SCRIPT_METHOD(get_cachedInputTextGenerator, kMethodFamily);
    SCRIPT_METHOD(ActivateInputField);
    SCRIPT_METHOD(DeactivateInputField);
    SCRIPT_METHOD(MoveTextStart);
    SCRIPT_METHOD(MoveTextEnd);
    SCRIPT_METHOD(ScreenToLocal);
    SCRIPT_METHOD(ProcessEvent);
    SCRIPT_METHOD(Validate, kMethodFamily);
    SCRIPT_METHOD(KeyPressed, kMethodFamily);
    SCRIPT_METHOD(UpdateLabel, kMethodFamily);
    SCRIPT_METHOD(SendOnSubmit, kMethodFamily);
    SCRIPT_METHOD(GetCharacterIndexFromPosition, kMethodFamily);
    SCRIPT_METHOD(SelectAll, kMethodFamily);
    SCRIPT_METHOD(OnFocus, kMethodFamily);
    builder.Override<&InputField::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&InputField::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&InputField::DoStateTransition>("DoStateTransition", kMethodFamily);
    builder.Override<&InputField::OnPointerDown>("OnPointerDown");
    builder.Override<&InputField::OnSelect>("OnSelect");
    builder.Override<&InputField::OnDeselect>("OnDeselect");
    builder.Virtual<&InputField::LateUpdate>("LateUpdate", kMethodFamily);
    builder.Virtual<&InputField::OnBeginDrag>("OnBeginDrag");
    builder.Virtual<&InputField::OnDrag>("OnDrag");
    builder.Virtual<&InputField::OnEndDrag>("OnEndDrag");
    builder.Virtual<&InputField::OnUpdateSelected>("OnUpdateSelected");
    builder.Virtual<static_cast<void (InputField::*)(System::String*)>(&InputField::Append)>("Append", kMethodFamily);
    builder.Virtual<static_cast<void (InputField::*)(char16_t)>(&InputField::Append)>("Append", kMethodFamily);
    builder.Virtual<&InputField::Rebuild>("Rebuild");
    builder.Virtual<&InputField::OnPointerClick>("OnPointerClick");
    builder.Virtual<&InputField::OnSubmit>("OnSubmit");
    SCRIPT_METHOD(MarkGeometryAsDirty, kMethodPrivate);
    SCRIPT_METHOD(CaretBlink, kMethodPrivate);
    SCRIPT_METHOD(MouseDragOutsideRect, kMethodPrivate);
}
