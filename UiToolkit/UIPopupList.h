/*
 * Declares a drop-down selector together with the two enumerations that configure where its list
 * is placed and which input opens it. Callers fill it through the AddItem overloads and read the
 * choice back as a text or as a data object. Show and Close bracket the life of the temporary
 * list, and mChild is the only record of whether one is up. Pointer, key and selection handlers
 * feed into that pair, while the private methods at the end split the work of opening into steps
 * that pass borders, offsets and placement from one to the next.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Text/Font.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIWidgetContainer.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// The drop-down choice: a list of item texts and the selected one. Opening builds a temporary drop-down
// (background, highlight, a label per item with its own collider) that fades and slides in, follows the arrow
// keys and closes on a click, on Escape or when the selection moves away.

namespace UiToolkit
{

// Forward declarations are enough because this header only stores or passes pointers to these
// types; code that uses their members needs the full headers.
class UIAtlas;
class UIFont;
class UILabel;
class UIPanel;
class UISprite;
class UISpriteData;
class UIWidget;

// The entries are kept in a macro so that the enumerators and any table expanded from it stay in
// step. The numbers are explicit, so reordering the entries does not change their values.
#define GRUM_ENUM_PopupPosition(ENTRY) \
    ENTRY(Auto, 0) \
    ENTRY(Above, 1) \
    ENTRY(Below, 2)
enum class PopupPosition : int32_t
{
    GRUM_ENUM_PopupPosition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PopupPosition);

#define GRUM_ENUM_PopupOpenOn(ENTRY) \
    ENTRY(ClickOrTap, 0) \
    ENTRY(RightClick, 1) \
    ENTRY(DoubleClick, 2) \
    ENTRY(Manual, 3)
enum class PopupOpenOn : int32_t
{
    GRUM_ENUM_PopupOpenOn(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PopupOpenOn);

class UIPopupList : public UIWidgetContainer
{
    SCRIPT_CLASS(UIPopupList)
public:
    using Position = PopupPosition;
    using OpenOn = PopupOpenOn;
    using StringList = System::Collections::Generic::List<System::String*>;
    using ObjectList = System::Collections::Generic::List<System::Object*>;
    using LabelList = System::Collections::Generic::List<UILabel*>;
    // A type of its own over the string delegate, so that it can be registered with the script
    // runtime under its own class.
    class LegacyEvent : public ScriptRuntime::DelegateOf<void(System::String*)>
    {
        SCRIPT_CLASS(LegacyEvent)
    };
    static constexpr float animSpeed = 0.15f;

    UIPopupList();

    System::String* get_value() { return mSelectedItem; }
    // Runs the callbacks for any text but null, the same text again included.
    void set_value(System::String* value);
    System::Object* get_data();
    // Openness is not stored separately, so code that opens or closes the list must keep mChild in
    // step with it.
    bool get_isOpen() { return mChild != nullptr; }
    bool get_isValid();
    int32_t get_activeFontSize();
    float get_activeFontScale();
    bool get_handleEvents();
    void set_handleEvents(bool value);

    void Clear();
    // Passes null as the data, so an item without data still goes through the same adding code.
    void AddItem(System::String* text) { AddItem(text, nullptr); }
    void AddItem(System::String* text, System::Object* data);
    void RemoveItem(System::String* text);
    void RemoveItemByData(System::Object* data);
    // Opens the drop-down; on an open list, or one that cannot open, it closes instead.
    void Show();
    void Close();
    void TriggerCallbacks();

    void OnEnable();
    void OnValidate();
    void Start();
    // Disabling takes the same path as clicking an item, so both leave the list closed.
    void OnDisable() { Close(); }
    void OnLocalize();
    void OnClick();
    void OnDoubleClick();
    void OnKey(OrrinEngine::KeyCode key);
    void OnSelect(bool isSelected);
    void OnItemHover(OrrinEngine::GameObject* go, bool isOver);
    void OnItemPress(OrrinEngine::GameObject* go, bool isPressed);
    // The clicked object is ignored: this only closes the list and does not make the choice.
    void OnItemClick(OrrinEngine::GameObject*) { Close(); }
    ScriptRuntime::Enumerator CloseIfUnselected();
    ScriptRuntime::Enumerator UpdateTweenPosition();

    // Static, so one pointer is shared by all popup lists.
    static inline UIPopupList* current = nullptr;
    UIAtlas* atlas = nullptr;
    UIFont* bitmapFont = nullptr;
    OrrinEngine::Font* trueTypeFont = nullptr;
    int32_t fontSize = 16;
    OrrinEngine::FontStyle fontStyle = OrrinEngine::FontStyle::Normal;
    System::String* backgroundSprite = nullptr;
    System::String* highlightSprite = nullptr;
    Position position = Position::Auto;
    DORUText::Alignment alignment = DORUText::Alignment::Left;
    StringList* items = nullptr;
    ObjectList* itemData = nullptr;
    OrrinEngine::Vector2 padding = OrrinEngine::Vector2(4.0f, 4.0f);
    OrrinEngine::Color textColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    OrrinEngine::Color backgroundColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Color channels run from 0 to 1, hence the divisions: 225, 200 and 150 of 255 give about
    // 0.88, 0.78 and 0.59.
    OrrinEngine::Color highlightColor = OrrinEngine::Color(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f);
    bool isAnimated = true;
    bool isLocalized = false;
    OpenOn openOn = OpenOn::ClickOrTap;
    EventDelegate::List* onChange = nullptr;
    // Holds the text and not an index, so two items with the same text cannot be told apart by it.
    System::String* mSelectedItem = nullptr;
    UIPanel* mPanel = nullptr;
    OrrinEngine::GameObject* mChild = nullptr;
    UISprite* mBackground = nullptr;
    UISprite* mHighlight = nullptr;
    UILabel* mHighlightedLabel = nullptr;
    LabelList* mLabelList = nullptr;
    float mBgBorder = 0.0f;
    OrrinEngine::GameObject* mSelection = nullptr;
    OrrinEngine::GameObject* eventReceiver = nullptr;
    System::String* functionName = nullptr;
    float textScale = 0.0f;
    UIFont* font = nullptr;
    UILabel* textLabel = nullptr;
    LegacyEvent* mLegacyEvent = nullptr;
    bool mUseDynamicFont = false;
    bool mTweening = false;

private:
    OrrinEngine::Vector3 GetHighlightPosition();
    void Highlight(UILabel* lbl, bool instant);
    void Select(UILabel* lbl, bool instant);
    void AnimateColor(UIWidget* widget);
    void AnimatePosition(UIWidget* widget, bool placeAbove, float bottom);
    void AnimateScale(UIWidget* widget, bool placeAbove, float bottom);
    // Show's steps.
    OrrinEngine::Transform* OpenListChild(OrrinEngine::Vector3& min, OrrinEngine::Vector3& max,
                                          OrrinEngine::Vector3& reference);
    // Hands the border sizes back through its references; the label steps take borderX, so the
    // sprites come before the labels.
    UISpriteData* AddListSprites(float& borderX, float& borderY);
    float AddItemLabels(float borderX, float labelHeight, float& y);
    UILabel* AddItemLabel(int32_t index, System::String* text, float x, float y, float borderX);
    void SizeItemColliders(float width, float height);
    bool IsPlacedAbove(const OrrinEngine::Vector3& reference);
    void AnimateOpening(bool placeAbove, float bottom);
};

}
