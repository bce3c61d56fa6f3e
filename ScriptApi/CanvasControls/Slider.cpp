/*
 * Turns pointer positions, moves and property writes into one clamped number and draws that number
 * by moving anchors. Input becomes a fraction of the track, the fraction becomes a value, and Set
 * clamps and stores it, redraws and then tells the listeners. Drawing goes the other way, from the
 * value to a fraction to the anchors of the fill and handle. It reads container pointers that
 * UpdateCachedReferences derives from the two rects, so that method must run before UpdateVisuals
 * whenever a rect changes. The end of the code registers the class, its fields and its overrides
 * with the script runtime.
 */
#include "ScriptApi/CanvasControls/Slider.h"

#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Canvas/Image.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/CanvasControls/ValueControl.h"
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
// The pointer test has to come first, since the second test hands the object to its own conversion
// to bool. A pointer that is not null can still fail there, which is why the code below does not
// rely on a null check alone.
bool SliderAlive(Object* object)
{
    return object && Object::op_Implicit(object);
}

// The container is the direct parent, because anchors are fractions of the parent's rectangle. An
// object without a parent gives null.
RectTransform* SliderParentRect(Transform* child)
{
    Transform* parent = child->get_parent();
    return parent ? parent->GetComponent<RectTransform>().Get() : nullptr;
}
} // namespace

// The event exists from construction on, so Set can invoke it before anyone has added a listener.
Slider::Slider() : m_OnValueChanged(ScriptRuntime::New<SliderEvent>()) {}

void Slider::set_fillRect(RectTransform* value)
{
    if (!SetPropertyUtility::SetClass(m_FillRect, value))
        return;
    // The container and image must be looked up again before drawing, or UpdateVisuals would
    // decide by what belonged to the previous rect. Assigning the same rect again ends above
    // without a redraw.
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* value)
{
    if (!SetPropertyUtility::SetClass(m_HandleRect, value))
        return;
    UpdateCachedReferences();
    UpdateVisuals();
}

// The value stays the same and no event is sent; only the axis and the end from which the fill
// grows can change.
void Slider::set_direction(SliderDirection value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

// Set is called to fit the old value into the new range: with a value of 0.8, lowering the maximum
// to 0.5 stores 0.5 and sends the event. UpdateVisuals is still needed after it, because Set
// returns early when the value already fits. A value of 0.5 stays 0.5 when the maximum goes from 1
// to 2, yet its fraction drops from 0.5 to 0.25.
#define SLIDER_RANGE_SETTER(Type, Property, Member)          \
    void Slider::set_##Property(Type value)                  \
    {                                                        \
        if (!SetPropertyUtility::SetStruct(Member, value))   \
            return;                                          \
        Set(m_Value, true);                                  \
        UpdateVisuals();                                     \
    }
SLIDER_RANGE_SETTER(float, minValue, m_MinValue)
SLIDER_RANGE_SETTER(float, maxValue, m_MaxValue)
SLIDER_RANGE_SETTER(bool, wholeNumbers, m_WholeNumbers)
#undef SLIDER_RANGE_SETTER

float Slider::get_value()
{
    // Rounds on reading as well as in ClampValue, because m_Value can be filled without passing
    // through Set, for example by deserialization. A stored 2.6 then reads as 3.
    return m_WholeNumbers ? std::round(m_Value) : m_Value;
}

float Slider::get_normalizedValue()
{
    // A range of almost no width has no meaningful fraction, and the division by its width must
    // not take place.
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0.0f;
    // Uses get_value and not the raw field, so the drawing snaps too: in a whole range from 0 to
    // 10 a stored 2.6 is drawn at 0.3.
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, get_value());
}

void Slider::set_normalizedValue(float value)
{
    // Goes through the normal setter, so clamping, rounding and the event apply. In a whole range
    // from 0 to 10, writing 0.25 gives 2.5, which is stored as 3, and the fraction then reads back
    // as 0.3.
    set_value(Mathf::Lerp(m_MinValue, m_MaxValue, value));
}

float Slider::ClampValue(float input)
{
    float newValue = Mathf::Clamp(input, m_MinValue, m_MaxValue);
    if (m_WholeNumbers)
        newValue = std::round(newValue);
    return newValue;
}

void Slider::Set(float input, bool sendCallback)
{
    const float newValue = ClampValue(input);
    // Compares after clamping, so pushing further against an end of the range causes no redraw and
    // no event. It also ends the recursion when a listener sets the same value again.
    if (m_Value == newValue)
        return;
    m_Value = newValue;
    // The value is stored and drawn before the event goes out, so a listener that reads the slider
    // finds the new state.
    UpdateVisuals();
    if (sendCallback)
        m_OnValueChanged->Invoke(newValue);
}

// The order matters: the references come first because Set may draw. Set then fits the loaded
// value into the range without an event, as enabling is not a change made by the user. The last
// call draws in the case where the value already fitted and Set returned early.
void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnDisable()
{
    // Gives up the hold on the anchors while the slider is disabled; the UpdateVisuals call in
    // OnEnable takes it again.
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Slider::OnRectTransformDimensionsChange()
{
    // Drawing registers the rects with the tracker, so an inactive slider must not do it, or it
    // would take back what OnDisable released.
    if (ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        UpdateVisuals();
}

// Derives the container fields that the rest of the class uses as its sign that there is something
// to draw. Run it after a change to m_FillRect or m_HandleRect.
void Slider::UpdateCachedReferences()
{
    if (SliderAlive(m_FillRect))
    {
        m_FillTransform = m_FillRect->get_transform().Get();
        // The image is looked for on the fill object itself. It is optional: without one,
        // UpdateVisuals sizes the fill by its anchors.
        m_FillImage = m_FillTransform->GetComponent<Image>().Get();
        if (m_FillTransform->get_parent())
            m_FillContainerRect = SliderParentRect(m_FillTransform);
    }
    else
    {
        // Clearing the container is what makes UpdateVisuals skip the fill. The transform field
        // can keep its old value, as it is assigned again before this method next reads it.
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    if (SliderAlive(m_HandleRect))
    {
        m_HandleTransform = m_HandleRect->get_transform().Get();
        if (m_HandleTransform->get_parent())
            m_HandleContainerRect = SliderParentRect(m_HandleTransform);
    }
    else
    {
        m_HandleContainerRect = nullptr;
    }
}

// Starts by clearing the tracker and then adds just the rects it is about to write, so a rect that
// was replaced is no longer held. With a fraction of 0.3 from left to right, the fill spans 0 to
// 0.3 on x and the handle sits at 0.3; from right to left, the fill spans 0.7 to 1 and the handle
// sits at 0.7.
void Slider::UpdateVisuals()
{
    m_Tracker.Clear();
    const float n = get_normalizedValue();
    const int32_t axis = get_axis();
    if (SliderAlive(m_FillContainerRect))
    {
        m_Tracker.Add(this, m_FillRect, DrivenTransformProperties::Anchors);
        Vector2 anchorMin = Vector2::get_zero();
        Vector2 anchorMax = Vector2::get_one();
        // A filled image shows the fraction by itself, so its anchors stay at 0 and 1; shrinking
        // them as well would apply the fraction twice.
        if (SliderAlive(m_FillImage) && m_FillImage->get_type() == ImageType::Filled)
            m_FillImage->set_fillAmount(n);
        else if (get_reverseValue())
            anchorMin.set_Item(axis, 1 - n);
        else
            anchorMax.set_Item(axis, n);
        m_FillRect->set_anchorMin(anchorMin);
        m_FillRect->set_anchorMax(anchorMax);
    }
    if (SliderAlive(m_HandleContainerRect))
    {
        m_Tracker.Add(this, m_HandleRect, DrivenTransformProperties::Anchors);
        Vector2 anchorMin = Vector2::get_zero();
        Vector2 anchorMax = Vector2::get_one();
        const float at = get_reverseValue() ? 1 - n : n;
        // Both anchors get the same number along the axis, so the handle keeps its own length and
        // only moves. Across the axis they stay at 0 and 1, so it follows the container's
        // thickness.
        anchorMin.set_Item(axis, at);
        anchorMax.set_Item(axis, at);
        m_HandleRect->set_anchorMin(anchorMin);
        m_HandleRect->set_anchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(PointerEventData* eventData, Camera* cam)
{
    // The handle's container is preferred because its track is the one the handle's centre travels
    // along; a slider with no handle is dragged over the fill's container.
    RectTransform* clickRect = m_HandleContainerRect ? m_HandleContainerRect : m_FillContainerRect;
    const int32_t axis = get_axis();
    // The size along the axis is the divisor below, so a track that has collapsed to zero is
    // ignored.
    if (!SliderAlive(clickRect) || clickRect->get_rect().get_size().get_Item(axis) <= 0)
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData->get_position(), cam,
                                                                  localCursor))
        return;
    // The local point is counted from the container's pivot, and subtracting the rect's position
    // counts it from the rect's edge. With a width of 200, a position of -100, a cursor at 20 and
    // an offset of 5, this gives 115 and a fraction of 0.575, or 0.425 when reversed. A cursor
    // beyond the ends is held at 0 or 1.
    localCursor = localCursor - clickRect->get_rect().get_position() - m_Offset;
    const float t = Mathf::Clamp01(localCursor.get_Item(axis) / clickRect->get_rect().get_size().get_Item(axis));
    set_normalizedValue(get_reverseValue() ? 1 - t : t);
}

// The two questions go through CallVirtual so that a script class overriding them is heard.
bool Slider::MayDrag(PointerEventData* eventData)
{
    return ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) &&
           ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this) &&
           eventData->get_button() == EventSystems::InputButton::Left;
}

// A press on the handle keeps the value and drags from the press point; elsewhere the value jumps.
void Slider::OnPointerDown(PointerEventData* eventData)
{
    // Checked before the base call, so a refused press does not reach the base class's press
    // handling either.
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Without this reset, a press on the track would still be shifted by the grab point of an
    // earlier press on the handle.
    m_Offset = Vector2::get_zero();
    if (SliderAlive(m_HandleContainerRect) &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->get_position(),
                                                           eventData->get_enterEventCamera()))
    {
        Vector2 localMousePos;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->get_position(),
                                                                     eventData->get_pressEventCamera(), localMousePos))
            m_Offset = localMousePos;
    }
    else
    {
        UpdateDrag(eventData, eventData->get_pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData* eventData)
{
    // Asked again for each drag event, so a slider that is made non-interactable during a drag
    // stops following the pointer.
    if (MayDrag(eventData))
        UpdateDrag(eventData, eventData->get_pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData* eventData)
{
    // Lets the drag start with the first movement, so small adjustments are not swallowed by the
    // usual threshold.
    eventData->set_useDragThreshold(false);
}

void Slider::OnMove(AxisEventData* eventData)
{
    // The direction goes over as its number, so the order of the SliderDirection entries is part
    // of the agreement with ValueControl.
    ValueControl::Move(this, eventData, static_cast<int32_t>(m_Direction), get_stepSize());
}

// The last argument is the axis of the requested move, 0 for left and right, 1 for up and down,
// numbered as in get_axis. A blocked finder answers null, so navigation has no target that way and
// the key is left to change the value.
Selectable* Slider::FindSelectableOnLeft()
{
    return ValueControl::BlocksFinder(this, static_cast<int32_t>(m_Direction), 0) ? nullptr
                                                                                    : Selectable::FindSelectableOnLeft();
}

Selectable* Slider::FindSelectableOnRight()
{
    return ValueControl::BlocksFinder(this, static_cast<int32_t>(m_Direction), 0) ? nullptr
                                                                                    : Selectable::FindSelectableOnRight();
}

Selectable* Slider::FindSelectableOnUp()
{
    return ValueControl::BlocksFinder(this, static_cast<int32_t>(m_Direction), 1) ? nullptr
                                                                                    : Selectable::FindSelectableOnUp();
}

Selectable* Slider::FindSelectableOnDown()
{
    return ValueControl::BlocksFinder(this, static_cast<int32_t>(m_Direction), 1) ? nullptr
                                                                                    : Selectable::FindSelectableOnDown();
}

void Slider::SetDirection(SliderDirection direction, bool includeRectLayouts)
{
    // Must be read before set_direction overwrites the field, since FlipLayout needs both the old
    // and the new direction to know what to turn.
    const SliderDirection oldDirection = m_Direction;
    set_direction(direction);
    if (includeRectLayouts)
        ValueControl::FlipLayout(GetComponent<RectTransform>().Get(), static_cast<int32_t>(oldDirection),
                                 static_cast<int32_t>(m_Direction));
}
} // namespace OrrinEngine::UI

// Expands the same entry list as the enum, so the script names and numbers follow it. Scripts see
// the type as nested in Slider, under the name Direction.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, SliderDirection, "OrrinEngine.UI", "Slider/Direction",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_SliderDirection)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::SliderEvent, OrrinEngine::Events::OrrinEvent<float>, "OrrinEngine.UI",
                          "Slider/SliderEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Slider, OrrinEngine::UI::Selectable, "OrrinEngine.UI", "Slider",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::Slider;
    builder.Implements<OrrinEngine::EventSystems::IDragHandler>();
    builder.Implements<OrrinEngine::EventSystems::IInitializePotentialDragHandler>();
    builder.Implements<OrrinEngine::UI::ICanvasElement>();
// Registers a private field that is serialized together with its public property. The field's
// script name is the text of the member's C++ name, so renaming the member also renames what
// serialized data refers to.
#define SLIDER_FIELD(Member, Property)                                                                            \
    builder.Field<&Slider::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                           \
    builder.Method<&Slider::get_##Property>("get_" #Property);                                                    \
    builder.Method<&Slider::set_##Property>("set_" #Property);
    SLIDER_FIELD(m_FillRect, fillRect)
    SLIDER_FIELD(m_HandleRect, handleRect)
    SLIDER_FIELD(m_Direction, direction)
    SLIDER_FIELD(m_MinValue, minValue)
    SLIDER_FIELD(m_MaxValue, maxValue)
    SLIDER_FIELD(m_WholeNumbers, wholeNumbers)
    SLIDER_FIELD(m_Value, value)
    SLIDER_FIELD(m_OnValueChanged, onValueChanged)
#undef SLIDER_FIELD
    builder.Field<&Slider::m_FillImage>("m_FillImage", kFieldPrivate | kFieldNotSerialized);
    // The caches, the offset and the tracker are left out of serialization, because they are
    // derived or belong to the current session; OnEnable rebuilds the references.
    builder.Field<&Slider::m_FillTransform>("m_FillTransform", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Slider::m_FillContainerRect>("m_FillContainerRect", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Slider::m_HandleTransform>("m_HandleTransform", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Slider::m_HandleContainerRect>("m_HandleContainerRect", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Slider::m_Offset>("m_Offset", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Slider::m_Tracker>("m_Tracker", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_normalizedValue);
    SCRIPT_METHOD(set_normalizedValue);
    // The cast picks one of the two Set overloads, as the bare name would be ambiguous. Scripts
    // may call the first freely; the one that can suppress the event is for the class family only.
    builder.Method<static_cast<void (Slider::*)(float)>(&Slider::Set)>("Set");
    builder.Method<static_cast<void (Slider::*)(float, bool)>(&Slider::Set)>("Set", kMethodFamily);
    SCRIPT_METHOD(SetDirection);
    builder.Override<&Slider::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&Slider::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&Slider::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    builder.Override<&Slider::OnPointerDown>("OnPointerDown");
    builder.Override<&Slider::OnMove>("OnMove");
    builder.Override<&Slider::FindSelectableOnLeft>("FindSelectableOnLeft");
    builder.Override<&Slider::FindSelectableOnRight>("FindSelectableOnRight");
    builder.Override<&Slider::FindSelectableOnUp>("FindSelectableOnUp");
    builder.Override<&Slider::FindSelectableOnDown>("FindSelectableOnDown");
    // New virtual methods that answer the interfaces declared above, whereas the Override lines
    // replace entries of the base classes.
    builder.Virtual<&Slider::Rebuild>("Rebuild");
    builder.Virtual<&Slider::OnDrag>("OnDrag");
    builder.Virtual<&Slider::OnInitializePotentialDrag>("OnInitializePotentialDrag");
}
