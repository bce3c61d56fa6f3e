/*
 * Splits a control into value blocks that say how it should look and navigate, and one component
 * that holds them beside the live flags. A change comes in through a property setter or an event
 * handler, and the evaluate methods hand the resulting state to DoStateTransition. The getters
 * return the blocks by value, so a caller reads a block, edits its copy and passes the whole block
 * back to the setter. Interactability is made of two separate flags, the control's own and the one
 * for its canvas groups, and IsInteractable needs both. Derived controls such as the slider extend
 * the handlers and finders and call the versions here for the common part.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/EventSystems/EventInterfaces.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
// Named only, since this header holds and passes them as pointers; a source file that calls into
// them has to include their headers itself.
class Animator;
class RectTransform;
class Sprite;
} // namespace OrrinEngine

namespace System::Collections::Generic
{
template <class T>
class List;
}

// OrrinEngine.UI.Selectable, the base of every interactive canvas control: it keeps the pointer and selection flags,
// shows the state they make (normal, highlighted, pressed, or disabled while not interactable) by a colour tint, a
// sprite swap or an animator trigger, and answers directional navigation over every enabled selectable. The value
// types that configure it (colours, sprites, navigation) and the trigger names are shared by the other controls.

namespace OrrinEngine::UI
{
class Graphic;
class Image;
// Declared ahead of the class because Navigation, further up than Selectable, keeps pointers to
// it.
class Selectable;

// The entry list is the single place where a name and its number meet. The enum body expands it
// once, and another macro can expand it again, as the slider does to build the table for its
// direction enum. Since each number is written out, moving an entry changes no value.
#define ORRIN_ENUM_SelectableTransition(ENTRY) ENTRY(None, 0) ENTRY(ColorTint, 1) ENTRY(SpriteSwap, 2) ENTRY(Animation, 3)
enum class SelectableTransition : int32_t
{
    ORRIN_ENUM_SelectableTransition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SelectableTransition);

#define ORRIN_ENUM_SelectionState(ENTRY) ENTRY(Normal, 0) ENTRY(Highlighted, 1) ENTRY(Pressed, 2) ENTRY(Disabled, 3)
// The four looks exclude one another, so this is a plain number and not a set of flags.
// DoStateTransition takes one of them, and m_CurrentSelectionState keeps one.
enum class SelectionState : int32_t
{
    ORRIN_ENUM_SelectionState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SelectionState);

// Bit 0 allows horizontal moves, bit 1 vertical ones; Explicit allows neither automatic direction.
#define ORRIN_ENUM_NavigationMode(ENTRY) \
    ENTRY(None, 0) ENTRY(Horizontal, 1) ENTRY(Vertical, 2) ENTRY(Automatic, 3) ENTRY(Explicit, 4)
// Test a direction with a mask, not with equality: Automatic is 3, which is 1 | 2, so it passes
// both the horizontal and the vertical test, while Explicit is 4 and 4 & 3 is 0. FindAlong takes
// the bit to test as its first argument. A further mode must leave bits 0 and 1 clear unless it
// permits those directions.
enum class NavigationMode : int32_t
{
    ORRIN_ENUM_NavigationMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(NavigationMode);

// A plain value with no link to a control: changing a copy changes nothing on screen until
// set_colors receives it. A default-constructed block is the default look, which is all that
// get_defaultColorBlock returns.
struct ColorBlock
{
    static ColorBlock get_defaultColorBlock() { return ColorBlock(); }
    Color get_normalColor() const { return m_NormalColor; }
    void set_normalColor(Color value) { m_NormalColor = value; }
    Color get_highlightedColor() const { return m_HighlightedColor; }
    void set_highlightedColor(Color value) { m_HighlightedColor = value; }
    Color get_pressedColor() const { return m_PressedColor; }
    void set_pressedColor(Color value) { m_PressedColor = value; }
    Color get_disabledColor() const { return m_DisabledColor; }
    void set_disabledColor(Color value) { m_DisabledColor = value; }
    float get_colorMultiplier() const { return m_ColorMultiplier; }
    void set_colorMultiplier(float value) { m_ColorMultiplier = value; }
    float get_fadeDuration() const { return m_FadeDuration; }
    void set_fadeDuration(float value) { m_FadeDuration = value; }
    // Declared here without "= default", unlike the comparisons of the two structs below. Those
    // take in a new field by themselves; a field added to this struct also has to be considered in
    // the operator's own definition.
    bool operator==(const ColorBlock& other) const;

    Color m_NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The divisor is a float on purpose, because 245 / 255 in integers would be 0 and give black.
    // As written, 245 becomes about 0.961 and the 200 of the pressed colour about 0.784.
    Color m_HighlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
    Color m_PressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};
    // The same grey as the pressed colour; only the alpha of 128 / 255, about 0.5, tells the two
    // apart by default.
    Color m_DisabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float m_ColorMultiplier = 1.0f;
    float m_FadeDuration = 0.1f;
};
SCRIPT_STRUCT(ColorBlock);

// No normal sprite: the normal look is the image's own sprite.
struct SpriteState
{
    Sprite* get_highlightedSprite() const { return m_HighlightedSprite; }
    void set_highlightedSprite(Sprite* value) { m_HighlightedSprite = value; }
    Sprite* get_pressedSprite() const { return m_PressedSprite; }
    void set_pressedSprite(Sprite* value) { m_PressedSprite = value; }
    Sprite* get_disabledSprite() const { return m_DisabledSprite; }
    void set_disabledSprite(Sprite* value) { m_DisabledSprite = value; }
    // Compares the three pointers, not the pictures behind them, so two different sprite objects
    // count as a change even if they look alike.
    bool operator==(const SpriteState& other) const = default;

    Sprite* m_HighlightedSprite = nullptr;
    Sprite* m_PressedSprite = nullptr;
    Sprite* m_DisabledSprite = nullptr;
};
SCRIPT_STRUCT(SpriteState);

// The explicit targets count only in Explicit mode.
struct Navigation
{
    static Navigation get_defaultNavigation() { return Navigation(); }
    NavigationMode get_mode() const { return m_Mode; }
    void set_mode(NavigationMode value) { m_Mode = value; }
    Selectable* get_selectOnUp() const { return m_SelectOnUp; }
    void set_selectOnUp(Selectable* value) { m_SelectOnUp = value; }
    Selectable* get_selectOnDown() const { return m_SelectOnDown; }
    void set_selectOnDown(Selectable* value) { m_SelectOnDown = value; }
    Selectable* get_selectOnLeft() const { return m_SelectOnLeft; }
    void set_selectOnLeft(Selectable* value) { m_SelectOnLeft = value; }
    Selectable* get_selectOnRight() const { return m_SelectOnRight; }
    void set_selectOnRight(Selectable* value) { m_SelectOnRight = value; }
    // Compares the mode and the four targets, whatever the mode is. Two blocks in Automatic mode
    // that differ only in an up target are therefore unequal, although that target is not used in
    // this mode.
    bool operator==(const Navigation& other) const = default;

    // Automatic with null targets, so a new control takes part in navigation in both directions
    // without any setup.
    NavigationMode m_Mode = NavigationMode::Automatic;
    Selectable* m_SelectOnUp = nullptr;
    Selectable* m_SelectOnDown = nullptr;
    Selectable* m_SelectOnLeft = nullptr;
    Selectable* m_SelectOnRight = nullptr;
};
SCRIPT_STRUCT(Navigation);

// A shared object, unlike the value blocks above. The pointer from get_animationTriggers is the
// control's own set, so a new name written through it is stored in the control straight away,
// without passing through set_animationTriggers. Two controls given the same object share later
// edits.
class AnimationTriggers : public System::Object
{
    SCRIPT_CLASS(AnimationTriggers)
public:
    AnimationTriggers();

    System::String* get_normalTrigger() { return m_NormalTrigger; }
    void set_normalTrigger(System::String* value) { m_NormalTrigger = value; }
    System::String* get_highlightedTrigger() { return m_HighlightedTrigger; }
    void set_highlightedTrigger(System::String* value) { m_HighlightedTrigger = value; }
    System::String* get_pressedTrigger() { return m_PressedTrigger; }
    void set_pressedTrigger(System::String* value) { m_PressedTrigger = value; }
    System::String* get_disabledTrigger() { return m_DisabledTrigger; }
    void set_disabledTrigger(System::String* value) { m_DisabledTrigger = value; }

    static constexpr const char* kDefaultNormalAnimName = "Normal";
    // The constant speaks of a selected name, but its text is "Highlighted": there is no separate
    // selected state in SelectionState, and the default trigger names correspond to its four
    // entries.
    static constexpr const char* kDefaultSelectedAnimName = "Highlighted";
    static constexpr const char* kDefaultPressedAnimName = "Pressed";
    static constexpr const char* kDefaultDisabledAnimName = "Disabled";

    System::String* m_NormalTrigger = nullptr;
    System::String* m_HighlightedTrigger = nullptr;
    System::String* m_PressedTrigger = nullptr;
    System::String* m_DisabledTrigger = nullptr;
};

using SelectableList = System::Collections::Generic::List<Selectable*>;

// Combines the canvas behaviour with one handler interface for each kind of event it answers. The
// handlers and the raw flag properties work on the same three flags for pointer inside, pointer
// down and selection, and the look is evaluated from these.
class Selectable : public EventSystems::UIBehaviour,
                   public EventSystems::IMoveHandler,
                   public EventSystems::IPointerDownHandler,
                   public EventSystems::IPointerUpHandler,
                   public EventSystems::IPointerEnterHandler,
                   public EventSystems::IPointerExitHandler,
                   public EventSystems::ISelectHandler,
                   public EventSystems::IDeselectHandler
{
    SCRIPT_CLASS(Selectable)
public:
    using AxisEventData = EventSystems::AxisEventData;
    using BaseEventData = EventSystems::BaseEventData;
    using PointerEventData = EventSystems::PointerEventData;

    Selectable();
    using Component::get_gameObject;
    using Component::get_transform;

    // The list itself, in enabling order.
    static SelectableList* get_allSelectables();

    Navigation get_navigation() { return m_Navigation; }
    // Takes the complete block. To alter only the mode, start from get_navigation, or the four
    // explicit targets go back to null along with it.
    void set_navigation(Navigation value);
    SelectableTransition get_transition() { return m_Transition; }
    void set_transition(SelectableTransition value);
    ColorBlock get_colors() { return m_Colors; }
    void set_colors(ColorBlock value);
    SpriteState get_spriteState() { return m_SpriteState; }
    void set_spriteState(SpriteState value);
    AnimationTriggers* get_animationTriggers() { return m_AnimationTriggers; }
    void set_animationTriggers(AnimationTriggers* value);
    Graphic* get_targetGraphic() { return m_TargetGraphic; }
    void set_targetGraphic(Graphic* value);
    // Only the control's own switch. With this true and m_GroupsAllowInteraction false,
    // IsInteractable still answers false, so code that decides whether to react to input should
    // ask IsInteractable.
    bool get_interactable() { return m_Interactable; }
    void set_interactable(bool value);
    // The target graphic when it is an image; the setter does not re-evaluate.
    Image* get_image();
    void set_image(Image* value);
    Animator* get_animator();
    SelectionState get_currentSelectionState() { return m_CurrentSelectionState; }

    bool get_isPointerInside() { return m_IsPointerInside; }
    // This and the two flag setters below only store the flag. The look stays as it was until one
    // of the evaluate methods runs.
    void set_isPointerInside(bool value) { m_IsPointerInside = value; }
    bool get_isPointerDown() { return m_IsPointerDown; }
    void set_isPointerDown(bool value) { m_IsPointerDown = value; }
    bool get_hasSelection() { return m_HasSelection; }
    void set_hasSelection(bool value) { m_HasSelection = value; }

    // Overrides of the behaviour messages.
    void Awake();
    // An override has to call this itself. The slider runs the base OnEnable before its own setup
    // and the base OnDisable after its own cleanup.
    void OnEnable();
    void OnDisable();
    // An animation writes the fields directly and so goes past the setters; this message is the
    // chance to bring the look in line with the new values.
    void OnDidApplyAnimationProperties() { OnSetProperty(); }
    void OnCanvasGroupChanged();

    // Virtual in script, in slot order.
    bool IsInteractable() { return m_GroupsAllowInteraction && m_Interactable; }
    void InstantClearState();
    void DoStateTransition(SelectionState state, bool instant);
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();
    void OnMove(AxisEventData* eventData);
    void OnPointerDown(PointerEventData* eventData);
    void OnPointerUp(PointerEventData* eventData);
    void OnPointerEnter(PointerEventData* eventData);
    void OnPointerExit(PointerEventData* eventData);
    void OnSelect(BaseEventData* eventData);
    void OnDeselect(BaseEventData* eventData);
    void Select();

    Selectable* FindSelectable(Vector3 dir);
    static Vector3 GetPointOnRectEdge(RectTransform* rect, Vector2 dir);

    bool IsPressed();
    // The event data is ignored; both overloads give the same answer.
    bool IsPressed(BaseEventData*) { return IsPressed(); }
    bool IsHighlighted(BaseEventData* eventData);
    void UpdateSelectionState(BaseEventData* eventData);
    void EvaluateAndTransitionToSelectionState(BaseEventData* eventData);

    // One list for the whole program, not one per control. As get_allSelectables returns this very
    // list, adding or removing through its result changes what navigation searches.
    static SelectableList* s_List;
    Navigation m_Navigation;
    SelectableTransition m_Transition = SelectableTransition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    AnimationTriggers* m_AnimationTriggers = nullptr;
    bool m_Interactable = true;
    Graphic* m_TargetGraphic = nullptr;
    // Starts true, so until it is cleared IsInteractable depends on m_Interactable alone.
    bool m_GroupsAllowInteraction = true;
    SelectionState m_CurrentSelectionState = SelectionState::Normal;
    ComponentList* m_CanvasGroupCache = nullptr;
    bool m_IsPointerInside = false;
    bool m_IsPointerDown = false;
    bool m_HasSelection = false;

protected:
    // Re-evaluates the look at once, with a fade.
    void OnSetProperty() { InternalEvaluateAndTransitionToSelectionState(false); }
    // Pass true to show the new state without a fade, as when there is no earlier look to fade
    // from; OnSetProperty passes false.
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    void Navigate(AxisEventData* eventData, Selectable* sel);
    void StartColorTween(Color targetColor, bool instant);
    void DoSpriteSwap(Sprite* newSprite);
    void TriggerAnimation(System::String* triggerName);
    // The finders as this class answers them, for controls that override them.
    Selectable* FindAlong(int32_t modeBit, Vector3 direction, Selectable* explicitTarget);
};
} // namespace OrrinEngine::UI
