#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIWidget.h"

namespace OrrinEngine
{
class GameObject;
class Texture2D;
class TouchScreenKeyboard;
}

// The editable text field shown through a label: typed characters are validated, limited and, for passwords,
// masked; a blinking caret and a selection highlight are drawn on the label; on a phone the on-screen keyboard
// edits it. With `savedAs` the value is kept in the preferences, except for passwords.

namespace UiToolkit
{

class UILabel;
class UITexture;

#define GRUM_ENUM_InputType(ENTRY) \
    ENTRY(Standard, 0) \
    ENTRY(AutoCorrect, 1) \
    ENTRY(Password, 2)
enum class InputType : int32_t
{
    GRUM_ENUM_InputType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputType);

#define GRUM_ENUM_InputValidation(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Integer, 1) \
    ENTRY(Float, 2) \
    ENTRY(Alphanumeric, 3) \
    ENTRY(Username, 4) \
    ENTRY(Name, 5)
enum class InputValidation : int32_t
{
    GRUM_ENUM_InputValidation(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputValidation);

#define GRUM_ENUM_InputKeyboardType(ENTRY) \
    ENTRY(Default, 0) \
    ENTRY(ASCIICapable, 1) \
    ENTRY(NumbersAndPunctuation, 2) \
    ENTRY(URL, 3) \
    ENTRY(NumberPad, 4) \
    ENTRY(PhonePad, 5) \
    ENTRY(NamePhonePad, 6) \
    ENTRY(EmailAddress, 7)
enum class InputKeyboardType : int32_t
{
    GRUM_ENUM_InputKeyboardType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputKeyboardType);

#define GRUM_ENUM_InputOnReturnKey(ENTRY) \
    ENTRY(Default, 0) \
    ENTRY(Submit, 1) \
    ENTRY(NewLine, 2)
enum class InputOnReturnKey : int32_t
{
    GRUM_ENUM_InputOnReturnKey(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputOnReturnKey);

class UIInput : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIInput)
public:
    using InputType = UiToolkit::InputType;
    using Validation = InputValidation;
    using KeyboardType = InputKeyboardType;
    using OnReturnKey = InputOnReturnKey;
    class OnValidate : public ScriptRuntime::DelegateOf<char16_t(System::String*, int32_t, char16_t)>
    {
        SCRIPT_CLASS(OnValidate)
    };

    UIInput();

    System::String* get_value();
    void set_value(System::String* value);
    [[deprecated("Use UIInput.value instead")]] System::String* get_text() { return get_value(); }
    [[deprecated("Use UIInput.value instead")]] void set_text(System::String* value) { set_value(value); }
    System::String* get_defaultText();
    void set_defaultText(System::String* value);
    bool get_isSelected() { return selection == this; }
    void set_isSelected(bool value);
    [[deprecated("Use UIInput.isSelected instead")]] bool get_selected() { return get_isSelected(); }
    [[deprecated("Use UIInput.isSelected instead")]] void set_selected(bool value) { set_isSelected(value); }
    bool get_inputShouldBeHidden();
    int32_t get_cursorPosition();
    void set_cursorPosition(int32_t value);
    int32_t get_selectionStart();
    void set_selectionStart(int32_t value);
    int32_t get_selectionEnd() { return get_cursorPosition(); }
    void set_selectionEnd(int32_t value) { set_cursorPosition(value); }
    UITexture* get_caret() { return mCaret; }

    // The text as the rules and the limit accept it.
    System::String* Validate(System::String* text);
    // One character against the rule: itself, a changed one, or 0 to refuse it.
    char16_t Validate(System::String* text, int32_t pos, char16_t ch);
    void Submit();
    void UpdateLabel();
    void RemoveFocus() { set_isSelected(false); }
    void SaveValue() { SaveToPlayerPrefs(mValue); }
    void LoadValue();

    void Start();
    void OnDisable() { Cleanup(); }

    // Virtual operations.
    void OnSelect(bool isSelected);
    void Update();
    void Insert(System::String* text);
    void OnPress(bool isPressed);
    void OnDrag(OrrinEngine::Vector2 delta);
    void Cleanup();
    void BaseOnSelect(bool isSelected);
    void BaseUpdate();
    void BaseInsert(System::String* text);
    void BaseOnPress(bool isPressed);
    void BaseOnDrag(OrrinEngine::Vector2 delta);
    void BaseCleanup();

    void Init();
    // Password fields are never stored.
    void SaveToPlayerPrefs(System::String* val);
    void OnSelectEvent();
    void OnDeselectEvent();
    void DoBackspace();
    System::String* GetLeftText();
    System::String* GetRightText();
    System::String* GetSelection();
    int32_t GetCharUnderMouse();
    void SetPivotToLeft();
    void SetPivotToRight();
    void RestoreLabelPivot();
    void ExecuteOnChange();

    static inline UIInput* current = nullptr;
    static inline UIInput* selection = nullptr;
    UILabel* label = nullptr;
    InputType inputType = InputType::Standard;
    OnReturnKey onReturnKey = OnReturnKey::Default;
    KeyboardType keyboardType = KeyboardType::Default;
    bool hideInput = false;
    bool selectAllTextOnFocus = true;
    Validation validation = Validation::None;
    int32_t characterLimit = 0;
    System::String* savedAs = nullptr;
    OrrinEngine::GameObject* selectOnTab = nullptr;
    OrrinEngine::Color activeTextColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    OrrinEngine::Color caretColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 0.8f);
    OrrinEngine::Color selectionColor = OrrinEngine::Color(1.0f, 223.0f / 255.0f, 141.0f / 255.0f, 0.5f);
    EventDelegate::List* onSubmit = nullptr;
    EventDelegate::List* onChange = nullptr;
    OnValidate* onValidate = nullptr;
    System::String* mValue = nullptr;
    System::String* mDefaultText = nullptr;
    OrrinEngine::Color mDefaultColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float mPosition = 0.0f;
    bool mDoInit = true;
    Pivot mPivot = Pivot::TopLeft;
    bool mLoadSavedValue = true;
    static inline int32_t mDrawStart = 0;
    static inline System::String* mLastIME = nullptr;
    static inline OrrinEngine::TouchScreenKeyboard* mKeyboard = nullptr;
    static inline bool mWaitForKeyboard = false;
    int32_t mSelectionStart = 0;
    int32_t mSelectionEnd = 0;
    UITexture* mHighlight = nullptr;
    UITexture* mCaret = nullptr;
    OrrinEngine::Texture2D* mBlankTex = nullptr;
    float mNextBlink = 0.0f;
    float mLastAlpha = 0.0f;
    System::String* mCached = nullptr;
    int32_t mSelectMe = -1;

private:
    // The caret or the highlight, made on the label on first use.
    UITexture* PrepareOverlay(UITexture* existing, const char* name);
    void OpenKeyboard();
    // The composition string, never null.
    static System::String* Ime();
};

// Kept so that scenes carrying it still load; it has no behaviour of its own.
class UIInputOnGUI : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIInputOnGUI)
public:
    UIInputOnGUI() {}
};

}
