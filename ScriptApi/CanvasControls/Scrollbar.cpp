/*
 * Holds a value from 0 to 1 and shows it by placing the handle's anchors inside the handle's
 * parent. Dragging turns a pointer position into a value, and holding the bar beside the handle
 * pages toward the pointer from a coroutine. Set is where a value is clamped, redrawn and reported
 * to listeners. UpdateCachedReferences has to run before UpdateVisuals, since without a container
 * nothing is drawn. The file ends with the script registration and with a layout helper used when
 * the direction changes.
 */
#include "ScriptApi/CanvasControls/Scrollbar.h"

#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/CanvasControls/ValueControl.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
// Rejects both a null pointer and an object that has been destroyed.
bool ScrollbarAlive(Object* object)
{
    return object && Object::op_Implicit(object);
}
} // namespace

Scrollbar::Scrollbar() : m_OnValueChanged(ScriptRuntime::New<ScrollEvent>()) {}

void Scrollbar::set_handleRect(RectTransform* value)
{
    if (!SetPropertyUtility::SetClass(m_HandleRect, value))
        return;
    // The container has to be found first, because UpdateVisuals draws nothing without one and
    // would otherwise work with the parent of the old handle.
    UpdateCachedReferences();
    UpdateVisuals();
}

void Scrollbar::set_direction(ScrollbarDirection value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

// Rounds on reading and leaves m_Value as it was stored. With 5 steps, a stored 0.3 gives
// round(1.2) / 4 = 0.25. One step or fewer means a continuous bar, which also avoids dividing by
// zero at one step.
float Scrollbar::get_value()
{
    if (m_NumberOfSteps > 1)
        return std::round(m_Value * (m_NumberOfSteps - 1)) / (m_NumberOfSteps - 1);
    return m_Value;
}

void Scrollbar::set_size(float value)
{
    // Clamped before the comparison, so 1.5 given to a bar already at size 1 causes no redraw.
    if (SetPropertyUtility::SetStruct(m_Size, Mathf::Clamp01(value)))
        UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int32_t value)
{
    if (!SetPropertyUtility::SetStruct(m_NumberOfSteps, value))
        return;
    // Sets the same value again so that listeners hear of a change caused by the new rounding: a
    // stored 0.3 reads 0.25 once there are 5 steps.
    Set(m_Value, true);
    // Needed because Set may return early. Going from 5 steps to none with 0.3 stored, Set finds
    // 0.3 equal to 0.3 and draws nothing, yet the handle still stands at 0.25.
    UpdateVisuals();
}

// The old stored value is compared with the new quantised one, so a stored value between steps still reports.
void Scrollbar::Set(float input, bool sendCallback)
{
    const float currentValue = m_Value;
    // Stored even when the next test returns. With 5 steps, a stored 0.25 and an input of 0.3
    // leave 0.3 in the field, but nothing is drawn or reported, because it still reads 0.25.
    m_Value = Mathf::Clamp01(input);
    if (currentValue == get_value())
        return;
    // The handle moves before the event goes out, so listeners find the bar already up to date.
    UpdateVisuals();
    if (sendCallback)
        m_OnValueChanged->Invoke(get_value());
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    // Brings a stored value into range without telling listeners, as enabling is not a change by
    // the user. The redraw that follows is needed because Set does nothing visible when the value
    // is unchanged.
    Set(m_Value, false);
    UpdateVisuals();
}

void Scrollbar::OnDisable()
{
    // Gives up the hold on the handle's anchors while the bar is off; UpdateVisuals takes it again
    // on enabling.
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Scrollbar::OnRectTransformDimensionsChange()
{
    if (ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        UpdateVisuals();
}

// The container is the parent of the handle, and null when there is no handle or no parent. Other
// methods test only the container before they use the handle, so this has to run again after the
// handle is replaced.
void Scrollbar::UpdateCachedReferences()
{
    Transform* parent = ScrollbarAlive(m_HandleRect) ? m_HandleRect->get_parent() : nullptr;
    m_ContainerRect = parent ? parent->GetComponent<RectTransform>().Get() : nullptr;
}

void Scrollbar::UpdateVisuals()
{
    // Dropped first so that a previous handle is no longer marked as driven, even if the method
    // then returns early.
    m_Tracker.Clear();
    if (!ScrollbarAlive(m_ContainerRect))
        return;
    m_Tracker.Add(this, m_HandleRect, DrivenTransformProperties::Anchors);
    Vector2 anchorMin = Vector2::get_zero();
    Vector2 anchorMax = Vector2::get_one();
    // The handle travels over what its own size leaves free. With value 0.25 and size 0.2 the
    // movement is 0.2, so the anchors run from 0.2 to 0.4; on a reversed bar they run from 0.6 to
    // 0.8. Across the bar they keep 0 and 1, so the handle fills its width.
    const float movement = get_value() * (1 - m_Size);
    const int32_t axis = get_axis();
    if (get_reverseValue())
    {
        anchorMin.set_Item(axis, 1 - movement - m_Size);
        anchorMax.set_Item(axis, 1 - movement);
    }
    else
    {
        anchorMin.set_Item(axis, movement);
        anchorMax.set_Item(axis, movement + m_Size);
    }
    m_HandleRect->set_anchorMin(anchorMin);
    m_HandleRect->set_anchorMax(anchorMax);
}

// Places the handle's corner under the pointer as it sat at the drag start; a handle filling the bar ignores drags.
void Scrollbar::UpdateDrag(PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left || !ScrollbarAlive(m_ContainerRect))
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_ContainerRect, eventData->get_position(),
                                                                  eventData->get_pressEventCamera(), localCursor))
        return;
    const Rect containerRect = m_ContainerRect->get_rect();
    // Takes off the grip offset and measures from the container's lower left corner, which gives
    // where the handle's centre should be.
    const Vector2 handleCenterRelativeToContainerCorner = localCursor - m_Offset - containerRect.get_position();
    // A rectangle's size less its sizeDelta is the part that comes from the anchors. Half of that
    // leads from the centre to the corner of the anchored area, which is what UpdateVisuals
    // places.
    const Vector2 handleCorner = handleCenterRelativeToContainerCorner -
                                 (m_HandleRect->get_rect().get_size() - m_HandleRect->get_sizeDelta()) * 0.5f;
    const float parentSize = get_axis() == 0 ? containerRect.m_Width : containerRect.m_Height;
    // The length the corner can travel. In a container 200 long with size 0.25 this is 150, so a
    // corner at 30 gives 0.2, or 0.8 in the two reversed directions. Results outside 0 to 1 are
    // clamped by Set.
    const float remainingSize = parentSize * (1 - m_Size);
    if (remainingSize <= 0)
        return;
    switch (m_Direction)
    {
    case ScrollbarDirection::LeftToRight: Set(handleCorner.x / remainingSize, true); break;
    case ScrollbarDirection::RightToLeft: Set(1.0f - handleCorner.x / remainingSize, true); break;
    case ScrollbarDirection::BottomToTop: Set(handleCorner.y / remainingSize, true); break;
    case ScrollbarDirection::TopToBottom: Set(1.0f - handleCorner.y / remainingSize, true); break;
    }
}

// Shared gate for pressing and dragging. The virtual calls let a subclass in script decide whether
// the bar is active or interactable.
bool Scrollbar::MayDrag(PointerEventData* eventData)
{
    return ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) &&
           ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this) &&
           eventData->get_button() == EventSystems::InputButton::Left;
}

void Scrollbar::OnBeginDrag(PointerEventData* eventData)
{
    // Comes before any test so that paging stops as soon as the pointer drags; otherwise
    // ClickRepeat would go on moving the handle against the drag.
    isPointerDownAndNotDragging = false;
    if (!MayDrag(eventData) || !ScrollbarAlive(m_ContainerRect))
        return;
    // Zero means that a drag begun outside the handle centres it under the pointer. Inside the
    // handle, the distance from its centre is kept instead, so it does not jump when grabbed.
    m_Offset = Vector2::get_zero();
    Vector2 localMousePos;
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->get_position(),
                                                           eventData->get_enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->get_position(),
                                                                 eventData->get_pressEventCamera(), localMousePos))
        m_Offset = localMousePos - m_HandleRect->get_rect().get_center();
}

void Scrollbar::OnDrag(PointerEventData* eventData)
{
    if (MayDrag(eventData) && ScrollbarAlive(m_ContainerRect))
        UpdateDrag(eventData);
}

void Scrollbar::OnPointerDown(PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Has to be set before the coroutine starts, because its loop tests the flag on the first
    // step.
    isPointerDownAndNotDragging = true;
    m_PointerDownRepeat = StartCoroutine(ClickRepeat(eventData));
}

void Scrollbar::OnPointerUp(PointerEventData* eventData)
{
    Selectable::OnPointerUp(eventData);
    // Cleared for any button. The coroutine notices it when it next resumes and then ends.
    isPointerDownAndNotDragging = false;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData* eventData)
{
    // Lets a drag begin with the first movement, so the handle follows small motions too.
    eventData->set_useDragThreshold(false);
}

// Pages by `size` once a frame toward the pointer until the handle is under it. A reversed bar's value runs
// against the local axis, so its page goes the other way.
ScriptRuntime::Enumerator Scrollbar::ClickRepeat(PointerEventData* eventData)
{
    while (isPointerDownAndNotDragging)
    {
        Vector2 localMousePos;
        // Tested again on each pass with the current pointer position, so paging pauses while the
        // handle is under the pointer and resumes if the pointer moves off it.
        if (!RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->get_position(),
                                                                eventData->get_enterEventCamera()) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->get_position(),
                                                                     eventData->get_pressEventCamera(), localMousePos))
        {
            const float axisCoordinate = get_axis() == 0 ? localMousePos.x : localMousePos.y;
            // The coordinate is relative to the handle's pivot, and its sign tells on which side
            // the pointer lies. With value 0.5 and size 0.2, a pointer on the negative side gives
            // 0.3 on a normal bar and 0.7 on a reversed one.
            const bool towardLower = (axisCoordinate < 0) != get_reverseValue();
            set_value(towardLower ? get_value() - m_Size : get_value() + m_Size);
        }
        // Hands control back until the end of the frame, which sets the pace and lets a release or
        // a drag clear the flag.
        co_yield reinterpret_cast<System::Object*>(ScriptRuntime::New<WaitForEndOfFrame>());
    }
    StopCoroutine(m_PointerDownRepeat);
}

void Scrollbar::OnMove(AxisEventData* eventData)
{
    // The direction goes over as a plain number, so the enum's values have to agree with how
    // ValueControl reads them.
    ValueControl::Move(this, eventData, static_cast<int32_t>(m_Direction), get_stepSize());
}

// The four finders differ only in the axis they ask about: 0 for left and right, 1 for up and
// down. Null reports no neighbour on that side when the bar blocks the search.
Selectable* Scrollbar::FindSelectableOnLeft()
{
    return ValueControl::BlocksFinder(this, static_cast<int32_t>(m_Direction), 0) ? nullptr
                                                                                    : Selectable::FindSelectableOnLeft();
}

Selectable* Scrollbar::FindSelectableOnRight()
{
    return ValueControl::BlocksFinder(this, static_cast<int32_t>(m_Direction), 0) ? nullptr
                                                                                    : Selectable::FindSelectableOnRight();
}

Selectable* Scrollbar::FindSelectableOnUp()
{
    return ValueControl::BlocksFinder(this, static_cast<int32_t>(m_Direction), 1) ? nullptr
                                                                                    : Selectable::FindSelectableOnUp();
}

Selectable* Scrollbar::FindSelectableOnDown()
{
    return ValueControl::BlocksFinder(this, static_cast<int32_t>(m_Direction), 1) ? nullptr
                                                                                    : Selectable::FindSelectableOnDown();
}

void Scrollbar::SetDirection(ScrollbarDirection direction, bool includeRectLayouts)
{
    // Kept because set_direction overwrites it and FlipLayout needs both the old and the new
    // direction.
    const ScrollbarDirection oldDirection = m_Direction;
    set_direction(direction);
    if (includeRectLayouts)
        ValueControl::FlipLayout(GetComponent<RectTransform>().Get(), static_cast<int32_t>(oldDirection),
                                 static_cast<int32_t>(m_Direction));
}
} // namespace OrrinEngine::UI

void OrrinEngine::UI::ValueControl::FlipLayout(RectTransform* rect, int32_t oldDirection, int32_t newDirection)
{
    // The axes are swapped first, so that the mirroring below can work along the new axis. A
    // change of both axis and sense runs both steps, and an unchanged direction runs neither.
    if (Axis(oldDirection) != Axis(newDirection))
        RectTransformUtility::FlipLayoutAxes(rect, true, true);
    if (Reversed(oldDirection) != Reversed(newDirection))
        RectTransformUtility::FlipLayoutOnAxis(rect, Axis(newDirection), true, true);
}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, ScrollbarDirection, "OrrinEngine.UI", "Scrollbar/Direction",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_ScrollbarDirection)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::ScrollEvent, OrrinEngine::Events::OrrinEvent<float>, "OrrinEngine.UI",
                          "Scrollbar/ScrollEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Scrollbar, OrrinEngine::UI::Selectable, "OrrinEngine.UI", "Scrollbar",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::Scrollbar;
    builder.Implements<OrrinEngine::EventSystems::IBeginDragHandler>();
    builder.Implements<OrrinEngine::EventSystems::IDragHandler>();
    builder.Implements<OrrinEngine::EventSystems::IInitializePotentialDragHandler>();
    builder.Implements<OrrinEngine::UI::ICanvasElement>();
// Registers a saved setting as a private serialized field with its accessor pair, under the C++
// member's own name.
#define SCROLLBAR_FIELD(Member, Property)                                                                         \
    builder.Field<&Scrollbar::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                        \
    builder.Method<&Scrollbar::get_##Property>("get_" #Property);                                                 \
    builder.Method<&Scrollbar::set_##Property>("set_" #Property);
    SCROLLBAR_FIELD(m_HandleRect, handleRect)
    SCROLLBAR_FIELD(m_Direction, direction)
    SCROLLBAR_FIELD(m_Value, value)
    SCROLLBAR_FIELD(m_Size, size)
    SCROLLBAR_FIELD(m_NumberOfSteps, numberOfSteps)
    SCROLLBAR_FIELD(m_OnValueChanged, onValueChanged)
#undef SCROLLBAR_FIELD
    builder.Field<&Scrollbar::m_ContainerRect>("m_ContainerRect", kFieldPrivate | kFieldNotSerialized);
    // These hold the state of a drag or a press and are not saved, since they mean nothing after a
    // reload.
    builder.Field<&Scrollbar::m_Offset>("m_Offset", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Scrollbar::m_Tracker>("m_Tracker", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Scrollbar::m_PointerDownRepeat>("m_PointerDownRepeat", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Scrollbar::isPointerDownAndNotDragging>("isPointerDownAndNotDragging",
                                                           kFieldPrivate | kFieldNotSerialized);
    // The casts choose between the two overloads. Both are called Set in script, but only the form
    // with one argument is public.
    builder.Method<static_cast<void (Scrollbar::*)(float)>(&Scrollbar::Set)>("Set");
    builder.Method<static_cast<void (Scrollbar::*)(float, bool)>(&Scrollbar::Set)>("Set", kMethodPrivate);
    SCRIPT_METHOD(SetDirection);
    builder.Override<&Scrollbar::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&Scrollbar::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&Scrollbar::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    builder.Override<&Scrollbar::OnPointerDown>("OnPointerDown");
    builder.Override<&Scrollbar::OnPointerUp>("OnPointerUp");
    builder.Override<&Scrollbar::OnMove>("OnMove");
    builder.Override<&Scrollbar::FindSelectableOnLeft>("FindSelectableOnLeft");
    builder.Override<&Scrollbar::FindSelectableOnRight>("FindSelectableOnRight");
    builder.Override<&Scrollbar::FindSelectableOnUp>("FindSelectableOnUp");
    builder.Override<&Scrollbar::FindSelectableOnDown>("FindSelectableOnDown");
    builder.Virtual<&Scrollbar::Rebuild>("Rebuild");
    builder.Virtual<&Scrollbar::OnBeginDrag>("OnBeginDrag");
    builder.Virtual<&Scrollbar::OnDrag>("OnDrag");
    builder.Virtual<&Scrollbar::OnInitializePotentialDrag>("OnInitializePotentialDrag");
    SCRIPT_METHOD(ClickRepeat, kMethodPrivate);
}
