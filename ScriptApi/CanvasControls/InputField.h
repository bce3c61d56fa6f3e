/*
 * Declares the script-visible text field, its settings enums and its event types. Two stored
 * indices describe the selection: m_CaretPosition is the anchor and m_CaretSelectPosition the
 * moving end, and both are read through getters that add the length of the unfinished composition.
 * Key events enter through KeyPressed, whose EditState result tells the caller whether editing
 * goes on. The on-screen keyboard is a static member, so all fields share one pointer to it.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/Graphic.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/CanvasControls/Selectable.h"
#include "ScriptApi/Events/OrrinEvent.h"
#include "ScriptApi/Services/TouchScreenKeyboard.h"
#include "ScriptApi/Text/TextGenerator.h"

// OrrinEngine.UI.InputField, the canvas text entry control: it edits a string shown through a Text component,
// with a placeholder while empty. Where the device has an on-screen keyboard the text is edited there and read
// back every frame; elsewhere key events are applied in place. Content-type presets set the line, input and
// keyboard types and the character validation. A small object beside the text draws the caret and selection.

namespace OrrinEngine
{
class CanvasRenderer;
class Event;
class RectTransform;
} // namespace OrrinEngine

namespace OrrinEngine::UI
{
class Graphic;
class Text;

// Each list pairs a name with an explicit number, and the enum below is made by passing
// SCRIPT_ENUM_VALUE as ENTRY. Adding a value here is enough to extend the enum; renumbering one
// changes the integer that stored data or script code would hold.
#define ORRIN_ENUM_InputContentType(ENTRY)                                                                       \
    ENTRY(Standard, 0) ENTRY(Autocorrected, 1) ENTRY(IntegerNumber, 2) ENTRY(DecimalNumber, 3)                  \
    ENTRY(Alphanumeric, 4) ENTRY(Name, 5) ENTRY(EmailAddress, 6) ENTRY(Password, 7) ENTRY(Pin, 8) ENTRY(Custom, 9)
enum class InputContentType : int32_t
{
    ORRIN_ENUM_InputContentType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputContentType);

// The numbers are private to this enum: Password is 2 here but 7 in InputContentType, so values
// must be mapped by name and not cast across.
#define ORRIN_ENUM_InputType(ENTRY) ENTRY(Standard, 0) ENTRY(AutoCorrect, 1) ENTRY(Password, 2)
enum class InputType : int32_t
{
    ORRIN_ENUM_InputType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputType);

// Numbered separately from the content types as well. Alphanumeric is 3 here and 4 in
// InputContentType, so a preset needs an explicit mapping to its validation.
#define ORRIN_ENUM_CharacterValidation(ENTRY) \
    ENTRY(None, 0) ENTRY(Integer, 1) ENTRY(Decimal, 2) ENTRY(Alphanumeric, 3) ENTRY(Name, 4) ENTRY(EmailAddress, 5)
enum class CharacterValidation : int32_t
{
    ORRIN_ENUM_CharacterValidation(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(CharacterValidation);

// Both multi-line values count as multi-line in get_multiLine, which tests only for SingleLine.
// Code that must tell MultiLineSubmit from MultiLineNewline has to compare the line type itself.
#define ORRIN_ENUM_LineType(ENTRY) ENTRY(SingleLine, 0) ENTRY(MultiLineSubmit, 1) ENTRY(MultiLineNewline, 2)
enum class LineType : int32_t
{
    ORRIN_ENUM_LineType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LineType);

// Result of handling one key event. Continue is 0, so a zero-initialised value means that editing
// carries on.
#define ORRIN_ENUM_EditState(ENTRY) ENTRY(Continue, 0) ENTRY(Finish, 1)
enum class EditState : int32_t
{
    ORRIN_ENUM_EditState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EditState);

// A named, non-template class over the one-string event. It is a different type from OnChangeEvent
// despite the identical base, so the two cannot be assigned to each other by mistake.
class SubmitEvent : public Events::OrrinEvent<System::String*>
{
    SCRIPT_CLASS(SubmitEvent)
public:
    SubmitEvent() {}
};

class OnChangeEvent : public Events::OrrinEvent<System::String*>
{
    SCRIPT_CLASS(OnChangeEvent)
public:
    OnChangeEvent() {}
};

// The character to insert at the index of the text, or 0 to reject it.
class OnValidateInput : public ScriptRuntime::DelegateOf<char16_t(System::String*, int32_t, char16_t)>
{
    SCRIPT_CLASS(OnValidateInput)
};

class InputField : public Selectable,
                   public EventSystems::IUpdateSelectedHandler,
                   public EventSystems::IBeginDragHandler,
                   public EventSystems::IDragHandler,
                   public EventSystems::IEndDragHandler,
                   public EventSystems::IPointerClickHandler,
                   public EventSystems::ISubmitHandler,
                   public ICanvasElement
{
    SCRIPT_CLASS(InputField)
public:
    // Settings and state start from the member initialisers below unless the constructor overrides
    // them.
    InputField();
    using UIBehaviour::IsDestroyed;

    static constexpr float kHScrollSpeed = 0.05f;
    static constexpr float kVScrollSpeed = 0.1f;
    // Neither '.' nor '@' is in this set, so code that accepts them in an address has to test for
    // them separately.
    static constexpr const char16_t* kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

    // Settings.
    Text* get_textComponent() { return m_TextComponent; }
    void set_textComponent(Text* value);
    Graphic* get_placeholder() { return m_Placeholder; }
    void set_placeholder(Graphic* value);
    Color get_selectionColor() { return m_SelectionColor; }
    void set_selectionColor(Color value);
    SubmitEvent* get_onEndEdit() { return m_EndEdit; }
    void set_onEndEdit(SubmitEvent* value);
    OnChangeEvent* get_onValueChange() { return m_OnValueChange; }
    void set_onValueChange(OnChangeEvent* value);
    OnValidateInput* get_onValidateInput() { return m_OnValidateInput; }
    void set_onValidateInput(OnValidateInput* value);
    int32_t get_characterLimit() { return m_CharacterLimit; }
    void set_characterLimit(int32_t value);
    InputContentType get_contentType() { return m_ContentType; }
    void set_contentType(InputContentType value);
    LineType get_lineType() { return m_LineType; }
    void set_lineType(LineType value);
    InputType get_inputType() { return m_InputType; }
    void set_inputType(InputType value);
    TouchScreenKeyboardType get_keyboardType() { return m_KeyboardType; }
    void set_keyboardType(TouchScreenKeyboardType value);
    CharacterValidation get_characterValidation() { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation value);
    char16_t get_asteriskChar() { return m_AsteriskChar; }
    void set_asteriskChar(char16_t value);
    float get_caretBlinkRate() { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float value);
    // True off the handheld platforms, whatever the setting.
    bool get_shouldHideMobileInput();
    void set_shouldHideMobileInput(bool value);
    bool get_multiLine() { return m_LineType != LineType::SingleLine; }
    // Focus here means that the field accepts input, which is m_AllowInput, and not merely that
    // the event system has it selected.
    bool get_isFocused() { return m_AllowInput; }
    bool get_wasCanceled() { return m_WasCanceled; }
    // The keyboard's text while it edits, else the stored one.
    System::String* get_text();
    // Neither limit nor validation applies.
    void set_text(System::String* value);

    // Caret and selection: stored positions plus the length of an unfinished composition.
    int32_t get_caretPosition() { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretPosition(int32_t value);
    int32_t get_selectionAnchorPosition() { return m_CaretPosition + CompositionLength(); }
    void set_selectionAnchorPosition(int32_t value);
    int32_t get_selectionFocusPosition() { return m_CaretSelectPosition + CompositionLength(); }
    void set_selectionFocusPosition(int32_t value);

    void ActivateInputField();
    void DeactivateInputField();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    Vector2 ScreenToLocal(Vector2 screen);
    // Drops the EditState that KeyPressed returns. A caller that must know whether the key
    // finished editing has to call KeyPressed itself.
    void ProcessEvent(Event* e) { KeyPressed(e); }
    // Protected in script. The built-in filter: the character to insert, or 0.
    char16_t Validate(System::String* text, int32_t pos, char16_t ch);
    EditState KeyPressed(Event* evt);

    void OnEnable();
    void OnDisable();
    void DoStateTransition(SelectionState state, bool instant);
    void OnPointerDown(PointerEventData* eventData);
    void OnSelect(BaseEventData* eventData);
    void OnDeselect(BaseEventData* eventData);

    // Virtual in script, after the selectable's.
    void LateUpdate();
    void OnBeginDrag(PointerEventData* eventData);
    void OnDrag(PointerEventData* eventData);
    void OnEndDrag(PointerEventData* eventData);
    void OnUpdateSelected(BaseEventData* eventData);
    // Overloaded on string and single character. A bare literal 0 converts equally well to either
    // parameter and will not compile, so pass a typed value.
    void Append(System::String* input);
    void Append(char16_t input);
    void Rebuild(CanvasUpdate update);
    void OnPointerClick(PointerEventData* eventData);
    void OnSubmit(BaseEventData* eventData);

    // Static, so it belongs to no single field: replacing or clearing it in one instance is seen
    // by every other.
    static TouchScreenKeyboard* m_Keyboard;
    Text* m_TextComponent = nullptr;
    Graphic* m_Placeholder = nullptr;
    InputContentType m_ContentType = InputContentType::Standard;
    InputType m_InputType = InputType::Standard;
    char16_t m_AsteriskChar = u'*';
    TouchScreenKeyboardType m_KeyboardType = TouchScreenKeyboardType::Default;
    LineType m_LineType = LineType::SingleLine;
    bool m_HideMobileInput = false;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    int32_t m_CharacterLimit = 0;
    SubmitEvent* m_EndEdit = nullptr;
    OnChangeEvent* m_OnValueChange = nullptr;
    OnValidateInput* m_OnValidateInput = nullptr;
    // Colour channels are written as bytes over 255: 168 gives about 0.66 and the alpha of 192
    // about 0.75, which leaves the highlight translucent.
    Color m_SelectionColor{168 / 255.0f, 206 / 255.0f, 255 / 255.0f, 192 / 255.0f};
    System::String* m_Text = nullptr;
    float m_CaretBlinkRate = 1.7f;
    // Selection anchor, stored without the composition length. Equal to m_CaretSelectPosition when
    // nothing is selected; it may also be the larger of the two, so order them before taking a
    // range.
    int32_t m_CaretPosition = 0;
    int32_t m_CaretSelectPosition = 0;
    RectTransform* caretRectTrans = nullptr;
    ScriptRuntime::ArrayOf<UIVertex>* m_CursorVerts = nullptr;
    TextGenerator* m_InputTextCache = nullptr;
    CanvasRenderer* m_CachedInputRenderer = nullptr;
    bool m_PreventFontCallback = false;
    VertexList* m_Vbo = nullptr;
    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    bool m_UpdateDrag = false;
    bool m_DragPositionOutOfBounds = false;
    bool m_CaretVisible = false;
    System::Object* m_BlinkCoroutine = nullptr;
    float m_BlinkStartTime = 0.0f;
    // Start and end of a range of character indices, in the same form that
    // SetDrawRangeToContainCaretPosition hands back through its reference parameters.
    int32_t m_DrawStart = 0;
    int32_t m_DrawEnd = 0;
    System::Object* m_DragCoroutine = nullptr;
    System::String* m_OriginalText = nullptr;
    bool m_WasCanceled = false;
    bool m_HasDoneFocusTransition = false;
    Event* m_ProcessingEvent = nullptr;

protected:
    TextGenerator* get_cachedInputTextGenerator();
    // Reads the anchor, whereas the public get_caretPosition reads the moving end. The similar
    // names are easy to swap, and the mistake shows only while a selection exists.
    int32_t get_caretPositionInternal() { return m_CaretPosition + CompositionLength(); }
    void set_caretPositionInternal(int32_t value);
    int32_t get_caretSelectPositionInternal() { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretSelectPositionInternal(int32_t value);
    // Changes its argument in place, so pass the variable to be corrected and not a temporary.
    void ClampPos(int32_t& pos);
    void SelectAll();
    // Gaining focus selects the whole text through SelectAll.
    void OnFocus() { SelectAll(); }
    void UpdateLabel();
    void SendOnSubmit();
    int32_t GetCharacterIndexFromPosition(Vector2 pos);

private:
    // Takes no field into account, since it is static. The position getters add it whether or not
    // their own field has focus.
    static int32_t CompositionLength();
    static bool InPlaceEditing();
    static System::String* get_clipboard();
    static void set_clipboard(System::String* value);
    // The same composition length is added on both sides and cancels out, so this amounts to
    // comparing the stored positions: 2 and 5 is a selection, 5 and 5 is only a caret.
    bool get_hasSelection() { return get_caretPositionInternal() != get_caretSelectPositionInternal(); }
    void SetToCustomIfContentTypeIsNot(std::initializer_list<InputContentType> allowed);
    // Goes through the property setter and not the field, so whatever the setter does on a change
    // of content type happens here too.
    void SetToCustom() { set_contentType(InputContentType::Custom); }
    void EnforceContentType();
    void ActivateInputFieldInternal();
    bool MayDrag(PointerEventData* eventData);
    bool IsValidChar(char16_t c);
    void Insert(char16_t c);
    void Delete();
    void Backspace();
    void ForwardSpace();
    System::String* GetSelectedString();
    void SendOnValueChanged();
    void SendOnValueChangedAndUpdateLabel();
    ScriptRuntime::Enumerator MouseDragOutsideRect(PointerEventData* eventData);

    // Caret and selection.
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    // The short form passes true for goToFirstChar; use the two-argument overload to choose the
    // other behaviour at the first line.
    void MoveUp(bool shift) { MoveUp(shift, true); }
    void MoveUp(bool shift, bool goToFirstChar);
    void MoveDown(bool shift) { MoveDown(shift, true); }
    void MoveDown(bool shift, bool goToLastChar);
    int32_t FindtNextWordBegin();
    int32_t FindtPrevWordBegin();
    int32_t DetermineCharacterLine(int32_t charPos, TextGenerator* generator);
    // Static, like GetLineEndPosition: the answer depends on the generator passed in and not on
    // the field's own cached one. The line index must come from that same generator.
    static int32_t GetLineStartPosition(TextGenerator* gen, int32_t line);
    static int32_t GetLineEndPosition(TextGenerator* gen, int32_t line);
    // Returns the index one line up and leaves moving the caret to the caller, as
    // LineDownCharacterPosition does for the other direction.
    int32_t LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar);
    int32_t LineDownCharacterPosition(int32_t originalPos, bool goToLastChar);
    int32_t GetUnclampedCharacterLineFromPosition(Vector2 pos, TextGenerator* generator);
    // Results come back through drawStart and drawEnd, so the caller decides which variables
    // receive the new range.
    void SetDrawRangeToContainCaretPosition(TextGenerator* gen, int32_t caretPos, int32_t& drawStart, int32_t& drawEnd);
    ScriptRuntime::Enumerator CaretBlink();
    void SetCaretVisible();
    void SetCaretActive();
    void MarkGeometryAsDirty();
    void UpdateGeometry();
    void AssignPositioningIfNeeded();
    void OnFillVBO(VertexList* vbo);
    void GenerateCursor(VertexList* vbo, Vector2 roundingOffset);
    void GenerateHightlight(VertexList* vbo, Vector2 roundingOffset);
    void CreateCursorVerts();
    float CaretHeight();
};
} // namespace OrrinEngine::UI
