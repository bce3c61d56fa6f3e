/*
 * Keeps the visual state of an interactive UI control and finds the neighbour that a directional
 * move should select. Pointer and selection handlers record flags, from which a Normal,
 * Highlighted or Pressed state is derived; Disabled is laid over that state when the control may
 * not interact, and the result is shown as a tint, a sprite or an animation trigger. Enabled
 * controls enter themselves in one shared list, which the neighbour search scans. Steps that a
 * derived class may replace are called through CallVirtual. The closing blocks register the types,
 * fields and methods with the script runtime.
 */
#include "ScriptApi/CanvasControls/Selectable.h"

#include <limits>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Animation/Animator.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/Graphic.h"
#include "ScriptApi/Canvas/Image.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
// A pointer that is not null is not enough; the object must also pass the engine's own op_Implicit
// test. The null check comes first so that op_Implicit is not handed null.
bool SelectableAlive(Object* object)
{
    return object && Object::op_Implicit(object);
}
} // namespace

// Compares field by field, so a field added to the struct must be added here too, or two blocks
// that differ just in that field would count as equal.
bool ColorBlock::operator==(const ColorBlock& other) const
{
    return SetPropertyUtility::ValueEquals(m_NormalColor, other.m_NormalColor) &&
           SetPropertyUtility::ValueEquals(m_HighlightedColor, other.m_HighlightedColor) &&
           SetPropertyUtility::ValueEquals(m_PressedColor, other.m_PressedColor) &&
           SetPropertyUtility::ValueEquals(m_DisabledColor, other.m_DisabledColor) &&
           SetPropertyUtility::ValueEquals(m_ColorMultiplier, other.m_ColorMultiplier) &&
           SetPropertyUtility::ValueEquals(m_FadeDuration, other.m_FadeDuration);
}

// Gives each trigger a name from the start; the highlighted one takes its default from the
// constant named for the selected animation.
AnimationTriggers::AnimationTriggers()
    : m_NormalTrigger(System::String::New(kDefaultNormalAnimName)),
      m_HighlightedTrigger(System::String::New(kDefaultSelectedAnimName)),
      m_PressedTrigger(System::String::New(kDefaultPressedAnimName)),
      m_DisabledTrigger(System::String::New(kDefaultDisabledAnimName))
{
}

// Null until get_allSelectables is first called, so code here reaches the list through that
// accessor.
SelectableList* Selectable::s_List = nullptr;

// Both objects are created up front because later code uses them without a null check: the
// triggers in InstantClearState and DoStateTransition, the list in OnCanvasGroupChanged.
Selectable::Selectable()
    : m_AnimationTriggers(ScriptRuntime::New<AnimationTriggers>()),
      m_CanvasGroupCache(ScriptRuntime::New<ComponentList>())
{
}

SelectableList* Selectable::get_allSelectables()
{
    if (!s_List)
        s_List = ScriptRuntime::New<SelectableList>();
    return s_List;
}

// This setter and the six that follow share one pattern: SetPropertyUtility stores the value and
// its result decides whether OnSetProperty runs, so an assignment it reports as no change does not
// start a new transition.
void Selectable::set_navigation(Navigation value)
{
    if (SetPropertyUtility::SetStruct(m_Navigation, value))
        OnSetProperty();
}

void Selectable::set_transition(SelectableTransition value)
{
    if (SetPropertyUtility::SetStruct(m_Transition, value))
        OnSetProperty();
}

void Selectable::set_colors(ColorBlock value)
{
    if (SetPropertyUtility::SetStruct(m_Colors, value))
        OnSetProperty();
}

void Selectable::set_spriteState(SpriteState value)
{
    if (SetPropertyUtility::SetStruct(m_SpriteState, value))
        OnSetProperty();
}

void Selectable::set_animationTriggers(AnimationTriggers* value)
{
    if (SetPropertyUtility::SetClass(m_AnimationTriggers, value))
        OnSetProperty();
}

void Selectable::set_targetGraphic(Graphic* value)
{
    if (SetPropertyUtility::SetClass(m_TargetGraphic, value))
        OnSetProperty();
}

void Selectable::set_interactable(bool value)
{
    if (SetPropertyUtility::SetStruct(m_Interactable, value))
        OnSetProperty();
}

// Yields null when the target graphic is of another kind than Image, which is why DoSpriteSwap
// tests the result before using it.
Image* Selectable::get_image()
{
    return ScriptRuntime::As<Image>(reinterpret_cast<System::Object*>(m_TargetGraphic));
}

// Unlike set_targetGraphic, this does not call OnSetProperty, so assigning an image does not by
// itself reapply the current state.
void Selectable::set_image(Image* value)
{
    m_TargetGraphic = value;
}

// Looks the component up on each call rather than keeping it, so an Animator added or removed
// later is noticed.
Animator* Selectable::get_animator()
{
    return GetComponent<Animator>().Get();
}

// A graphic that was already assigned is kept; the one on this object is merely the fallback.
void Selectable::Awake()
{
    if (!SelectableAlive(m_TargetGraphic))
        m_TargetGraphic = GetComponent<Graphic>().Get();
}

// Rebuilds the state from m_HasSelection, because a selection that arrives while the control is
// inactive sets that flag but goes no further: EvaluateAndTransitionToSelectionState returns
// early. The state must be stored before the last call, which reads it, and the change is instant
// so that no fade plays on appearing.
void Selectable::OnEnable()
{
    get_allSelectables()->Add(this);
    m_CurrentSelectionState = m_HasSelection ? SelectionState::Highlighted : SelectionState::Normal;
    InternalEvaluateAndTransitionToSelectionState(true);
}

// Leaving the list stops FindSelectable from offering this control to others. The clearing goes
// through CallVirtual so that a derived class can reset visuals of its own.
void Selectable::OnDisable()
{
    get_allSelectables()->Remove(this);
    ScriptRuntime::CallVirtual<&Selectable::InstantClearState>(this);
}

// Groups on one transform are all read before a stop takes effect.
void Selectable::OnCanvasGroupChanged()
{
    // Walks from this transform towards the root. A group that is not interactable blocks the
    // control and ends the walk; one that ignores its parents ends it without blocking. So if the
    // parent holds an interactable group that ignores its parents, a blocking group on the
    // grandparent is not reached and allowed stays true.
    bool allowed = true;
    for (Transform* t = get_transform().Get(); SelectableAlive(t); t = t->get_parent())
    {
        // The same list serves each transform on the way up, which avoids creating one per level.
        GetComponentsInto(t, ScriptRuntime::TypeObjectOf<CanvasGroup>(), m_CanvasGroupCache);
        bool stop = false;
        for (int32_t i = 0; i < m_CanvasGroupCache->get_Count(); ++i)
        {
            auto* group = reinterpret_cast<CanvasGroup*>(m_CanvasGroupCache->get_Item(i));
            if (!group->get_interactable())
            {
                allowed = false;
                stop = true;
            }
            if (group->get_ignoreParentGroups())
                stop = true;
        }
        if (stop)
            break;
    }
    // Reacts just when the outcome flips, so a group change that makes no difference here does not
    // restart a transition.
    if (allowed != m_GroupsAllowInteraction)
    {
        m_GroupsAllowInteraction = allowed;
        OnSetProperty();
    }
}

// Disabled is passed on but not written to m_CurrentSelectionState. A highlighted control that
// becomes non-interactable is drawn as Disabled while the stored state remains Highlighted, so it
// returns to that look once interaction is allowed again. An inactive control skips the test and
// passes its stored state through.
void Selectable::InternalEvaluateAndTransitionToSelectionState(bool instant)
{
    SelectionState state = m_CurrentSelectionState;
    if (ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) &&
        !ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this))
        state = SelectionState::Disabled;
    ScriptRuntime::CallVirtual<&Selectable::DoStateTransition>(this, state, instant);
}

// Drops the interaction flags and puts the visuals back to neutral at once, without going through
// DoStateTransition. The stored selection state is left as it is, since OnEnable works it out
// afresh.
void Selectable::InstantClearState()
{
    System::String* triggerName = m_AnimationTriggers->get_normalTrigger();
    m_IsPointerInside = false;
    m_IsPointerDown = false;
    m_HasSelection = false;
    switch (m_Transition)
    {
    // White is the neutral tint, so the graphic shows its own colours and not the configured
    // normal colour.
    case SelectableTransition::ColorTint: StartColorTween(Color::get_white(), true); break;
    case SelectableTransition::SpriteSwap: DoSpriteSwap(nullptr); break;
    case SelectableTransition::Animation: TriggerAnimation(triggerName); break;
    default: break;
    }
}

// First picks the tint, sprite and trigger that belong to the state, then applies just the one
// that the transition mode asks for. With a mode outside the three handled ones, nothing visible
// changes.
void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    Color tintColor = Color::get_black();
    Sprite* transitionSprite = nullptr;
    System::String* triggerName = System::String::GetEmpty();
    switch (state)
    {
    // Normal sets no sprite, so a sprite swap passes null and thereby clears the override left by
    // an earlier state.
    case SelectionState::Normal:
        tintColor = m_Colors.m_NormalColor;
        triggerName = m_AnimationTriggers->get_normalTrigger();
        break;
    case SelectionState::Highlighted:
        tintColor = m_Colors.m_HighlightedColor;
        transitionSprite = m_SpriteState.m_HighlightedSprite;
        triggerName = m_AnimationTriggers->get_highlightedTrigger();
        break;
    case SelectionState::Pressed:
        tintColor = m_Colors.m_PressedColor;
        transitionSprite = m_SpriteState.m_PressedSprite;
        triggerName = m_AnimationTriggers->get_pressedTrigger();
        break;
    case SelectionState::Disabled:
        tintColor = m_Colors.m_DisabledColor;
        transitionSprite = m_SpriteState.m_DisabledSprite;
        triggerName = m_AnimationTriggers->get_disabledTrigger();
        break;
    default: break;
    }
    // An object that is inactive in the hierarchy gets no visual change; OnEnable applies the
    // state again later.
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    switch (m_Transition)
    {
    // The multiplier scales the configured tint: a channel of 0.5 with a multiplier of 2 is sent
    // on as 1.
    case SelectableTransition::ColorTint: StartColorTween(tintColor * m_Colors.m_ColorMultiplier, instant); break;
    case SelectableTransition::SpriteSwap: DoSpriteSwap(transitionSprite); break;
    case SelectableTransition::Animation: TriggerAnimation(triggerName); break;
    default: break;
    }
}

void Selectable::StartColorTween(Color targetColor, bool instant)
{
    if (!SelectableAlive(m_TargetGraphic))
        return;
    // A duration of zero makes the change immediate; otherwise the fade time from the colour block
    // applies.
    m_TargetGraphic->CrossFadeColor(targetColor, instant ? 0.0f : m_Colors.m_FadeDuration, true, true);
}

void Selectable::DoSpriteSwap(Sprite* newSprite)
{
    Image* target = get_image();
    if (!SelectableAlive(target))
        return;
    target->set_overrideSprite(newSprite);
}

// Does nothing unless there is a live, enabled and active Animator with a controller, and a
// trigger name to set.
void Selectable::TriggerAnimation(System::String* triggerName)
{
    Animator* animator = get_animator();
    if (!SelectableAlive(animator) || !animator->get_enabled() || !animator->get_isActiveAndEnabled() ||
        !SelectableAlive(reinterpret_cast<Object*>(animator->get_runtimeAnimatorController())) ||
        System::String::IsNullOrEmpty(triggerName))
        return;
    // Triggers stay set until the animator consumes them, so one left from an earlier state could
    // still fire after the new one. The resets must come before SetTrigger, because the new
    // trigger is normally one of these four and would otherwise be cancelled.
    animator->ResetTrigger(m_AnimationTriggers->get_normalTrigger());
    animator->ResetTrigger(m_AnimationTriggers->get_pressedTrigger());
    animator->ResetTrigger(m_AnimationTriggers->get_highlightedTrigger());
    animator->ResetTrigger(m_AnimationTriggers->get_disabledTrigger());
    animator->SetTrigger(triggerName);
}

// Picks the neighbour for one direction. Explicit mode returns the assigned target even when it is
// null and does not fall back to a search. In the other modes modeBit decides: left and right pass
// 1, up and down pass 2, so a mode value with just bit 1 set finds nothing vertically.
Selectable* Selectable::FindAlong(int32_t modeBit, Vector3 direction, Selectable* explicitTarget)
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return explicitTarget;
    // The direction is given in the control's own space and FindSelectable wants it in world
    // space. For a control turned 90 degrees anticlockwise, its local right (1, 0, 0) becomes
    // world up (0, 1, 0).
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & modeBit) != 0)
        return FindSelectable(get_transform()->get_rotation() * direction);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft()
{
    return FindAlong(1, Vector3(-1, 0, 0), m_Navigation.m_SelectOnLeft);
}

Selectable* Selectable::FindSelectableOnRight()
{
    return FindAlong(1, Vector3(1, 0, 0), m_Navigation.m_SelectOnRight);
}

Selectable* Selectable::FindSelectableOnUp()
{
    return FindAlong(2, Vector3(0, 1, 0), m_Navigation.m_SelectOnUp);
}

Selectable* Selectable::FindSelectableOnDown()
{
    return FindAlong(2, Vector3(0, -1, 0), m_Navigation.m_SelectOnDown);
}

// Returns a point in the rect's local space where a ray from the centre along dir meets the
// border. For a rect 100 wide and 40 high centred on the origin, dir (0.6, 0.8) is scaled to
// (0.75, 1) and gives (37.5, 20), on the top edge.
Vector3 Selectable::GetPointOnRectEdge(RectTransform* rect, Vector2 dir)
{
    if (!SelectableAlive(rect))
        return Vector3();
    // Dividing by the larger component makes it 1 or -1, which puts the point on an edge. A vector
    // that is almost zero is left alone to avoid dividing by zero, and the result then stays
    // practically at the centre.
    if (dir.get_sqrMagnitude() >= 1e-10f)
        dir = dir / std::max(std::abs(dir.x), std::abs(dir.y));
    const Rect r = rect->get_rect();
    const Vector2 center(r.m_XMin + r.m_Width * 0.5f, r.m_YMin + r.m_Height * 0.5f);
    return Vector3(center.x + r.m_Width * dir.x * 0.5f, center.y + r.m_Height * dir.y * 0.5f, 0.0f);
}

// Score = cos(angle) / distance: nearer and better aligned wins; ties keep the earlier-enabled candidate, and
// nothing exactly beside or behind the start point is taken.
Selectable* Selectable::FindSelectable(Vector3 dir)
{
    dir = dir.get_normalized();
    Transform* self = get_transform().Get();
    // The edge point is computed in local space, so the world direction is first turned back by
    // this control's rotation; TransformPoint then takes the point to world space. Measuring from
    // the edge rather than the centre keeps a wide control from favouring candidates that lie
    // beside its middle.
    const Vector3 localDir = Quaternion::Inverse(self->get_rotation()) * dir;
    auto* ownRect = ScriptRuntime::As<RectTransform>(reinterpret_cast<System::Object*>(self));
    const Vector3 pos = self->TransformPoint(GetPointOnRectEdge(ownRect, Vector2(localDir.x, localDir.y)));
    // Starts below any real score, so the first candidate that lies ahead is accepted.
    float maxScore = -std::numeric_limits<float>::infinity();
    Selectable* bestPick = nullptr;
    SelectableList* list = get_allSelectables();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        Selectable* sel = list->get_Item(i);
        if (sel == this || !SelectableAlive(sel))
            continue;
        // Controls that cannot interact or have navigation switched off are not valid
        // destinations, whatever their position.
        if (!ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(sel) ||
            sel->m_Navigation.m_Mode == NavigationMode::None)
            continue;
        Transform* selTransform = sel->get_transform().Get();
        auto* selRect = ScriptRuntime::As<RectTransform>(reinterpret_cast<System::Object*>(selTransform));
        // Keeps its default value when the candidate has no RectTransform; otherwise it becomes
        // the middle of the rect, which need not be the transform's pivot.
        Vector3 selCenter;
        if (selRect)
        {
            const Rect r = selRect->get_rect();
            selCenter = Vector3(r.m_XMin + r.m_Width * 0.5f, r.m_YMin + r.m_Height * 0.5f, 0.0f);
        }
        const Vector3 v = selTransform->TransformPoint(selCenter) - pos;
        const float dot = Vector3::Dot(dir, v);
        // Besides dropping candidates beside or behind, this keeps the division below from meeting
        // a zero length, since a zero vector has a dot product of 0.
        if (dot <= 0)
            continue;
        // With dir along x, a candidate at offset (10, 0) scores 10 / 100 = 0.1, one at (20, 0)
        // scores 20 / 400 = 0.05, and one at (10, 10) scores 10 / 200 = 0.05. Being 45 degrees off
        // thus costs as much as being straight ahead at twice the distance.
        const float score = dot / v.get_sqrMagnitude();
        if (score > maxScore)
        {
            maxScore = score;
            bestPick = sel;
        }
    }
    return bestPick;
}

// With no neighbour, or an inactive one, the event is left untouched and the selection stays where
// it is.
void Selectable::Navigate(AxisEventData* eventData, Selectable* sel)
{
    if (sel && ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(sel))
        eventData->set_selectedObject(sel->get_gameObject().Get());
}

// The searches are called through CallVirtual so that a derived control can redirect or block a
// direction while keeping this dispatch. A move with none of the four directions does nothing.
void Selectable::OnMove(AxisEventData* eventData)
{
    switch (eventData->get_moveDir())
    {
    case EventSystems::MoveDirection::Left:
        Navigate(eventData, ScriptRuntime::CallVirtual<&Selectable::FindSelectableOnLeft>(this));
        break;
    case EventSystems::MoveDirection::Up:
        Navigate(eventData, ScriptRuntime::CallVirtual<&Selectable::FindSelectableOnUp>(this));
        break;
    case EventSystems::MoveDirection::Right:
        Navigate(eventData, ScriptRuntime::CallVirtual<&Selectable::FindSelectableOnRight>(this));
        break;
    case EventSystems::MoveDirection::Down:
        Navigate(eventData, ScriptRuntime::CallVirtual<&Selectable::FindSelectableOnDown>(this));
        break;
    default: break;
    }
}

// Needs the pointer to be both down and inside, so dragging off the control ends the pressed look
// while m_IsPointerDown remains set; dragging back restores it.
bool Selectable::IsPressed()
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return false;
    return m_IsPointerInside && m_IsPointerDown;
}

// Pressed takes precedence, so a pressed control is not reported as highlighted. Otherwise
// selection alone is enough, and the pointer can add to it depending on the kind of event.
bool Selectable::IsHighlighted(BaseEventData* eventData)
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) || IsPressed())
        return false;
    bool selected = m_HasSelection;
    if (auto* pointerData = ScriptRuntime::As<PointerEventData>(reinterpret_cast<System::Object*>(eventData)))
    {
        GameObject* self = get_gameObject().Get();
        GameObject* press = pointerData->get_pointerPress();
        // Three pointer cases count: the press began here and has moved outside; the pointer is
        // inside, no longer down, and this object is still the pressed one; or it hovers with
        // nothing pressed. Hovering while another object is held matches none of them, so dragging
        // across a control does not light it up.
        selected |= (m_IsPointerDown && !m_IsPointerInside && press == self) ||
                    (!m_IsPointerDown && m_IsPointerInside && press == self) ||
                    (!m_IsPointerDown && m_IsPointerInside && !SelectableAlive(press));
    }
    else
    {
        // Events that carry no pointer data cannot tell which object is pressed, so being inside
        // is sufficient.
        selected |= m_IsPointerInside;
    }
    return selected;
}

// Settles on one of three states from the flags. Disabled is not chosen here;
// InternalEvaluateAndTransitionToSelectionState adds it at display time.
void Selectable::UpdateSelectionState(BaseEventData* eventData)
{
    if (IsPressed())
        m_CurrentSelectionState = SelectionState::Pressed;
    else if (IsHighlighted(eventData))
        m_CurrentSelectionState = SelectionState::Highlighted;
    else
        m_CurrentSelectionState = SelectionState::Normal;
}

// The common last step of the pointer and selection handlers, which must update their flag before
// calling it. An inactive control keeps the new flag but changes neither its stored state nor its
// look. Passing false lets colour tints fade.
void Selectable::EvaluateAndTransitionToSelectionState(BaseEventData* eventData)
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    UpdateSelectionState(eventData);
    InternalEvaluateAndTransitionToSelectionState(false);
}

void Selectable::OnPointerDown(PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left)
        return;
    // Selection is requested before m_IsPointerDown is set, so the evaluation that follows has the
    // final say and shows Pressed. A control with navigation mode None can be pressed without
    // taking the selection.
    if (ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this) &&
        m_Navigation.m_Mode != NavigationMode::None)
        EventSystems::EventSystem::get_current()->SetSelectedGameObject(get_gameObject().Get(), eventData);
    m_IsPointerDown = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Releasing does not deselect, so a control that was selected by the press goes from Pressed to
// Highlighted, not to Normal.
void Selectable::OnPointerUp(PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left)
        return;
    m_IsPointerDown = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Entering with the button still held after a press that began here makes both pressed flags true
// again, so the state returns to Pressed.
void Selectable::OnPointerEnter(PointerEventData* eventData)
{
    m_IsPointerInside = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Leaving during a press falls back to Highlighted, because the press still belongs to this
// object.
void Selectable::OnPointerExit(PointerEventData* eventData)
{
    m_IsPointerInside = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnSelect(BaseEventData* eventData)
{
    m_HasSelection = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// A control that loses selection can still end up Highlighted if the pointer is over it.
void Selectable::OnDeselect(BaseEventData* eventData)
{
    m_HasSelection = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Returns when the event system is already in the middle of a selection change, so a call made
// from a select or deselect handler does not start a nested one.
void Selectable::Select()
{
    EventSystems::EventSystem* current = EventSystems::EventSystem::get_current();
    if (current->get_alreadySelecting())
        return;
    current->SetSelectedGameObject(get_gameObject().Get());
}
} // namespace OrrinEngine::UI

// The slash in the script names marks a type nested in another, so Transition sits inside
// Selectable there although the C++ enum stands on its own.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, SelectableTransition, "OrrinEngine.UI", "Selectable/Transition",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_SelectableTransition)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, SelectionState, "OrrinEngine.UI", "Selectable/SelectionState",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_SelectionState)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, NavigationMode, "OrrinEngine.UI", "Navigation/Mode",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_NavigationMode)

SCRIPT_DEFINE_STRUCT(OrrinEngine::UI, ColorBlock, "OrrinEngine.UI", "ColorBlock", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::ColorBlock;
    builder.AddFlags(kTypeSerializable);
// Registers one private serialized field with its getter and setter. The field's script name is
// the C++ member name turned into a string, so renaming a member also renames the serialized
// field.
#define COLOR_BLOCK_FIELD(Member, Property)                                                                       \
    builder.Field<&ColorBlock::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                       \
    builder.Method<&ColorBlock::get_##Property>("get_" #Property);                                                \
    builder.Method<&ColorBlock::set_##Property>("set_" #Property);
    COLOR_BLOCK_FIELD(m_NormalColor, normalColor)
    COLOR_BLOCK_FIELD(m_HighlightedColor, highlightedColor)
    COLOR_BLOCK_FIELD(m_PressedColor, pressedColor)
    COLOR_BLOCK_FIELD(m_DisabledColor, disabledColor)
    COLOR_BLOCK_FIELD(m_ColorMultiplier, colorMultiplier)
    COLOR_BLOCK_FIELD(m_FadeDuration, fadeDuration)
#undef COLOR_BLOCK_FIELD
    SCRIPT_METHOD(get_defaultColorBlock);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine::UI, SpriteState, "OrrinEngine.UI", "SpriteState", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::SpriteState;
    builder.AddFlags(kTypeSerializable);
// Follows the same pattern as the colour block: the member supplies the field name and Property
// completes the accessor names, so both must match existing C++ members.
#define SPRITE_STATE_FIELD(Member, Property)                                                                      \
    builder.Field<&SpriteState::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                      \
    builder.Method<&SpriteState::get_##Property>("get_" #Property);                                               \
    builder.Method<&SpriteState::set_##Property>("set_" #Property);
    SPRITE_STATE_FIELD(m_HighlightedSprite, highlightedSprite)
    SPRITE_STATE_FIELD(m_PressedSprite, pressedSprite)
    SPRITE_STATE_FIELD(m_DisabledSprite, disabledSprite)
#undef SPRITE_STATE_FIELD
}

SCRIPT_DEFINE_STRUCT(OrrinEngine::UI, Navigation, "OrrinEngine.UI", "Navigation", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::Navigation;
    builder.AddFlags(kTypeSerializable);
#define NAVIGATION_FIELD(Member, Property)                                                                        \
    builder.Field<&Navigation::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                       \
    builder.Method<&Navigation::get_##Property>("get_" #Property);                                                \
    builder.Method<&Navigation::set_##Property>("set_" #Property);
    // There are four explicit targets but a single mode; FindAlong returns those targets just in
    // Explicit mode.
    NAVIGATION_FIELD(m_Mode, mode)
    NAVIGATION_FIELD(m_SelectOnUp, selectOnUp)
    NAVIGATION_FIELD(m_SelectOnDown, selectOnDown)
    NAVIGATION_FIELD(m_SelectOnLeft, selectOnLeft)
    NAVIGATION_FIELD(m_SelectOnRight, selectOnRight)
#undef NAVIGATION_FIELD
    SCRIPT_METHOD(get_defaultNavigation);
}

// Registered as a class, not a struct, so script code shares one instance by reference; this is
// why set_animationTriggers uses SetClass while the struct properties use SetStruct.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::AnimationTriggers, System::Object, "OrrinEngine.UI", "AnimationTriggers",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::AnimationTriggers;
#define ANIMATION_TRIGGERS_FIELD(Member, Property)                                                                \
    builder.Field<&AnimationTriggers::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                \
    builder.Method<&AnimationTriggers::get_##Property>("get_" #Property);                                         \
    builder.Method<&AnimationTriggers::set_##Property>("set_" #Property);
    ANIMATION_TRIGGERS_FIELD(m_NormalTrigger, normalTrigger)
    ANIMATION_TRIGGERS_FIELD(m_HighlightedTrigger, highlightedTrigger)
    ANIMATION_TRIGGERS_FIELD(m_PressedTrigger, pressedTrigger)
    ANIMATION_TRIGGERS_FIELD(m_DisabledTrigger, disabledTrigger)
#undef ANIMATION_TRIGGERS_FIELD
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Selectable, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI", "Selectable",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using namespace OrrinEngine::EventSystems;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::Selectable;
    // These interfaces let the event system deliver moves, pointer events and selection changes to
    // the matching handlers registered below.
    builder.Implements<IMoveHandler>();
    builder.Implements<IPointerDownHandler>();
    builder.Implements<IPointerUpHandler>();
    builder.Implements<IPointerEnterHandler>();
    builder.Implements<IPointerExitHandler>();
    builder.Implements<ISelectHandler>();
    builder.Implements<IDeselectHandler>();
    builder.StaticField<&Selectable::s_List>("s_List", kFieldPrivate);
// Covers the settings that are saved with the control. Each one needs a getter and a setter in
// C++, or the expansion does not compile.
#define SELECTABLE_FIELD(Member, Property)                                                                        \
    builder.Field<&Selectable::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                       \
    builder.Method<&Selectable::get_##Property>("get_" #Property);                                                \
    builder.Method<&Selectable::set_##Property>("set_" #Property);
    SELECTABLE_FIELD(m_Navigation, navigation)
    SELECTABLE_FIELD(m_Transition, transition)
    SELECTABLE_FIELD(m_Colors, colors)
    SELECTABLE_FIELD(m_SpriteState, spriteState)
    SELECTABLE_FIELD(m_AnimationTriggers, animationTriggers)
    SELECTABLE_FIELD(m_Interactable, interactable)
    SELECTABLE_FIELD(m_TargetGraphic, targetGraphic)
#undef SELECTABLE_FIELD
    builder.Field<&Selectable::m_GroupsAllowInteraction>("m_GroupsAllowInteraction", kFieldPrivate | kFieldNotSerialized);
    // The fields marked not serialized hold interaction state that is worked out while running, so
    // it is not saved with the control.
    builder.Field<&Selectable::m_CurrentSelectionState>("m_CurrentSelectionState", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Selectable::m_CanvasGroupCache>("m_CanvasGroupCache", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Selectable::m_IsPointerInside>("m_IsPointerInside", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Selectable::m_IsPointerDown>("m_IsPointerDown", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Selectable::m_HasSelection>("m_HasSelection", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_allSelectables);
    SCRIPT_METHOD(get_image);
    SCRIPT_METHOD(set_image);
    SCRIPT_METHOD(get_animator);
    // Methods flagged as family are visible to the class itself and to script classes derived from
    // it, but not to other code.
    SCRIPT_METHOD(get_currentSelectionState, kMethodFamily);
    SCRIPT_METHOD(get_isPointerInside, kMethodFamily);
    SCRIPT_METHOD(set_isPointerInside, kMethodFamily);
    SCRIPT_METHOD(get_isPointerDown, kMethodFamily);
    SCRIPT_METHOD(set_isPointerDown, kMethodFamily);
    SCRIPT_METHOD(get_hasSelection, kMethodFamily);
    SCRIPT_METHOD(set_hasSelection, kMethodFamily);
    // Override takes over slots that the base class already has, whereas the Virtual entries
    // further down add new ones.
    builder.Override<&Selectable::Awake>("Awake", kMethodFamily);
    builder.Override<&Selectable::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&Selectable::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&Selectable::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    builder.Override<&Selectable::OnCanvasGroupChanged>("OnCanvasGroupChanged", kMethodFamily);
    // Virtual, in slot order.
    builder.Virtual<&Selectable::IsInteractable>("IsInteractable");
    // Moving or inserting an entry in this run shifts the slots after it, including those that
    // derived classes such as Scrollbar add behind them, so the order has to be kept.
    builder.Virtual<&Selectable::InstantClearState>("InstantClearState", kMethodFamily);
    builder.Virtual<&Selectable::DoStateTransition>("DoStateTransition", kMethodFamily);
    builder.Virtual<&Selectable::FindSelectableOnLeft>("FindSelectableOnLeft");
    builder.Virtual<&Selectable::FindSelectableOnRight>("FindSelectableOnRight");
    builder.Virtual<&Selectable::FindSelectableOnUp>("FindSelectableOnUp");
    builder.Virtual<&Selectable::FindSelectableOnDown>("FindSelectableOnDown");
    builder.Virtual<&Selectable::OnMove>("OnMove");
    builder.Virtual<&Selectable::OnPointerDown>("OnPointerDown");
    builder.Virtual<&Selectable::OnPointerUp>("OnPointerUp");
    builder.Virtual<&Selectable::OnPointerEnter>("OnPointerEnter");
    builder.Virtual<&Selectable::OnPointerExit>("OnPointerExit");
    builder.Virtual<&Selectable::OnSelect>("OnSelect");
    builder.Virtual<&Selectable::OnDeselect>("OnDeselect");
    builder.Virtual<&Selectable::Select>("Select");
    SCRIPT_METHOD(FindSelectable);
    SCRIPT_METHOD(GetPointOnRectEdge, kMethodFamily);
    SCRIPT_METHOD(Navigate, kMethodPrivate);
    // IsPressed has two overloads, so its address alone is ambiguous; the cast selects one for
    // each registration, and both appear under the same script name.
    builder.Method<static_cast<bool (Selectable::*)()>(&Selectable::IsPressed)>("IsPressed", kMethodFamily);
    builder.Method<static_cast<bool (Selectable::*)(OrrinEngine::EventSystems::BaseEventData*)>(&Selectable::IsPressed)>(
        "IsPressed", kMethodFamily);
    SCRIPT_METHOD(IsHighlighted, kMethodFamily);
    SCRIPT_METHOD(UpdateSelectionState, kMethodFamily);
    SCRIPT_METHOD(EvaluateAndTransitionToSelectionState, kMethodFamily);
    SCRIPT_METHOD(OnSetProperty, kMethodPrivate);
    SCRIPT_METHOD(InternalEvaluateAndTransitionToSelectionState, kMethodPrivate);
    SCRIPT_METHOD(StartColorTween, kMethodPrivate);
    SCRIPT_METHOD(DoSpriteSwap, kMethodPrivate);
    SCRIPT_METHOD(TriggerAnimation, kMethodPrivate);
}
