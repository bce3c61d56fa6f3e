/*
 * Scrolls a content rectangle inside a view by comparing two boxes, both held in the view's local
 * space. UpdateBounds measures them into m_ViewBounds and m_ContentBounds, and CalculateOffset and
 * the normalized positions read those cached boxes, so a stale measurement would give a wrong
 * move. Wheel, drag and inertia propose an anchored position and pass it to
 * SetContentAnchoredPosition, while scrollbar events and scripts go through SetNormalizedPosition.
 * Once a frame LateUpdate applies spring or inertia, compares the result with the snapshot kept by
 * UpdatePrevData, and on a difference refreshes the bars and raises the event. The last part
 * registers the class and its members with the script runtime.
 */
#include "ScriptApi/CanvasControls/ScrollRect.h"

#include <cmath>
#include <limits>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasControls/Scrollbar.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Time.h"

namespace OrrinEngine::UI
{
namespace
{
// Tells a usable object from a null pointer and from one already destroyed. IsDestroyed relies on
// the same conversion, so a non-null pointer alone does not prove that the object can be used.
bool ScrollRectAlive(Object* object)
{
    return object && Object::op_Implicit(object);
}

using ScrollbarListener = Events::OrrinAction<float>;
} // namespace

ScrollRect::ScrollRect()
    : m_OnValueChanged(ScriptRuntime::New<ScrollRectEvent>()), m_Corners(ScriptRuntime::ArrayOf<Vector3>::New(4))
{
}

// Subscribes to whichever bars exist; either may be absent. RemoveScrollbarListeners has to name
// the same member functions and the same target, or the subscription would outlive the disable.
void ScrollRect::AddScrollbarListeners()
{
    if (ScrollRectAlive(m_HorizontalScrollbar))
        m_HorizontalScrollbar->get_onValueChanged()->AddListener(
            ScrollbarListener::FromMember<&ScrollRect::SetHorizontalNormalizedPosition>(
                reinterpret_cast<System::Object*>(this)));
    if (ScrollRectAlive(m_VerticalScrollbar))
        m_VerticalScrollbar->get_onValueChanged()->AddListener(
            ScrollbarListener::FromMember<&ScrollRect::SetVerticalNormalizedPosition>(
                reinterpret_cast<System::Object*>(this)));
}

void ScrollRect::RemoveScrollbarListeners()
{
    if (ScrollRectAlive(m_HorizontalScrollbar))
        m_HorizontalScrollbar->get_onValueChanged()->RemoveListener(
            ScrollbarListener::FromMember<&ScrollRect::SetHorizontalNormalizedPosition>(
                reinterpret_cast<System::Object*>(this)));
    if (ScrollRectAlive(m_VerticalScrollbar))
        m_VerticalScrollbar->get_onValueChanged()->RemoveListener(
            ScrollbarListener::FromMember<&ScrollRect::SetVerticalNormalizedPosition>(
                reinterpret_cast<System::Object*>(this)));
}

// The old bar has to be released before the field is overwritten, because afterwards nothing here
// could reach it to unsubscribe. Passing null just detaches.
void ScrollRect::set_horizontalScrollbar(Scrollbar* value)
{
    auto* listener = ScrollbarListener::FromMember<&ScrollRect::SetHorizontalNormalizedPosition>(
        reinterpret_cast<System::Object*>(this));
    if (ScrollRectAlive(m_HorizontalScrollbar))
        m_HorizontalScrollbar->get_onValueChanged()->RemoveListener(listener);
    m_HorizontalScrollbar = value;
    if (ScrollRectAlive(m_HorizontalScrollbar))
        m_HorizontalScrollbar->get_onValueChanged()->AddListener(listener);
}

void ScrollRect::set_verticalScrollbar(Scrollbar* value)
{
    // One delegate serves both the removal from the old bar and the addition to the new one.
    auto* listener = ScrollbarListener::FromMember<&ScrollRect::SetVerticalNormalizedPosition>(
        reinterpret_cast<System::Object*>(this));
    if (ScrollRectAlive(m_VerticalScrollbar))
        m_VerticalScrollbar->get_onValueChanged()->RemoveListener(listener);
    m_VerticalScrollbar = value;
    if (ScrollRectAlive(m_VerticalScrollbar))
        m_VerticalScrollbar->get_onValueChanged()->AddListener(listener);
}

// Resolved on first use and kept in m_ViewRect; if the cached transform has been destroyed, the
// lookup runs again.
RectTransform* ScrollRect::get_viewRect()
{
    if (!ScrollRectAlive(m_ViewRect))
    {
        System::Object* own = reinterpret_cast<System::Object*>(get_transform().Get());
        m_ViewRect = ScriptRuntime::As<RectTransform>(own);
        if (!m_ViewRect)
            ScriptRuntime::RaiseInvalidCastException();
    }
    return m_ViewRect;
}

void ScrollRect::OnEnable()
{
    AddScrollbarListeners();
    // Queues this element so that Rebuild is called during the canvas layout pass, which is where
    // the first valid measurement is taken.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
}

void ScrollRect::OnDisable()
{
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    RemoveScrollbarListeners();
    // Makes the next EnsureLayoutHasRebuilt after a re-enable force a layout again, since sizes
    // may have changed while the component was off.
    m_HasRebuiltLayout = false;
}

bool ScrollRect::IsActive()
{
    // Without live content the view counts as inactive. OnScroll, OnBeginDrag and OnDrag depend on
    // this check before they dereference m_Content.
    return UIBehaviour::IsActive() && ScrollRectAlive(m_Content);
}

void ScrollRect::Rebuild(CanvasUpdate executing)
{
    // Earlier stages are skipped because the rectangles can still change until layout has
    // finished.
    if (executing != CanvasUpdate::PostLayout)
        return;
    UpdateBounds();
    // A zero offset sizes the bars as if nothing were stretched past an edge.
    UpdateScrollbars(Vector2::get_zero());
    // Taking the snapshot here keeps a size change made by layout alone from being reported as
    // scrolling in the next LateUpdate.
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

// Forces a canvas update when this view has not been through Rebuild since it was enabled. During
// a running layout pass it does nothing, because forcing another update from inside that pass
// would re-enter it.
void ScrollRect::EnsureLayoutHasRebuilt()
{
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

void ScrollRect::OnScroll(PointerEventData* data)
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = data->get_scrollDelta();
    // A positive wheel step must lower the content to show what lies above it. With sensitivity 1,
    // a wheel delta of (0, 1) becomes a content move of (0, -1).
    delta.y = -delta.y;
    // When a single axis can scroll, the stronger wheel component drives it, so a sideways wheel
    // still works on a vertical list. A delta of (3, -1) after the flip becomes (0, 3); on a tie
    // the axis keeps its own component.
    if (m_Vertical && !m_Horizontal)
    {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = m_Content->get_anchoredPosition() + delta * m_ScrollSensitivity;
    // Only the clamped rule corrects the step at once. An elastic view may overshoot here and is
    // brought back by LateUpdate. The argument is the step itself, because the cached bounds still
    // describe the content where it is now.
    if (m_MovementType == MovementType::Clamped)
        position = position + CalculateOffset(position - m_Content->get_anchoredPosition());
    // The virtual call lets a script subclass that overrides this method see the move.
    ScriptRuntime::CallVirtual<&ScrollRect::SetContentAnchoredPosition>(this, position);
    UpdateBounds();
}

// A press stops the inertia, whatever the button.
void ScrollRect::OnInitializePotentialDrag(PointerEventData*)
{
    m_Velocity = Vector2::get_zero();
}

void ScrollRect::OnBeginDrag(PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left ||
        !ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    // OnBeginDrag records the pointer and the content position as one pair. OnDrag adds the whole
    // pointer travel to that start instead of summing small steps, so rounding does not build up
    // and the grabbed point stays under the pointer.
    UpdateBounds();
    m_PointerStartLocalCursor = Vector2::get_zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(get_viewRect(), eventData->get_position(),
                                                             eventData->get_pressEventCamera(),
                                                             m_PointerStartLocalCursor);
    m_ContentStartPosition = m_Content->get_anchoredPosition();
    // From here LateUpdate stops applying spring and inertia and measures the drag speed instead.
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData* eventData)
{
    // Releasing hands the content back to LateUpdate, which continues with the velocity gathered
    // during the drag. Other buttons leave a running drag alone.
    if (eventData->get_button() == EventSystems::InputButton::Left)
        m_Dragging = false;
}

// The content is placed inside the view and then pulled back out by the rubber band.
void ScrollRect::OnDrag(PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left ||
        !ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    Vector2 localCursor;
    // A pointer that cannot be projected onto the view's plane leaves the content where it was.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(get_viewRect(), eventData->get_position(),
                                                                  eventData->get_pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    Vector2 position = m_ContentStartPosition + (localCursor - m_PointerStartLocalCursor);
    // The bounds belong to the current position, so the proposed one is passed as a difference
    // from it. The result is the correction that would bring the content fully back to the edge;
    // it is zero for the unrestricted rule.
    const Vector2 offset = CalculateOffset(position - m_Content->get_anchoredPosition());
    position = position + offset;
    // The full correction has already been applied, so the content sits at the edge, and
    // subtracting the damped part lets it out again. In a view 100 wide, a pull 50 past the left
    // edge gives offset.x = -50 and a rubber value of about -21.6, so the content shows 21.6 past
    // the edge. A clamped view skips this and stays at the edge.
    if (m_MovementType == MovementType::Elastic)
    {
        const Vector3 viewSize = m_ViewBounds.get_size();
        if (offset.x != 0)
            position.x = position.x - RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0)
            position.y = position.y - RubberDelta(offset.y, viewSize.y);
    }
    ScriptRuntime::CallVirtual<&ScrollRect::SetContentAnchoredPosition>(this, position);
}

// Common end point of wheel, drag and frame movement. A locked axis keeps its current coordinate
// whatever the caller asks for, and an unchanged position skips both the write and the new
// measurement.
void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    const Vector2 current = m_Content->get_anchoredPosition();
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    if (position != current)
    {
        m_Content->set_anchoredPosition(position);
        UpdateBounds();
    }
}

// A frame of no time moves nothing and measures no drag speed, so nothing divides by it.
void ScrollRect::LateUpdate()
{
    if (!ScrollRectAlive(m_Content))
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float deltaTime = Time::get_unscaledDeltaTime();
    // With no proposed move this is how far the content lies outside at the moment; zero means
    // there is nothing to spring back from.
    Vector2 offset = CalculateOffset(Vector2::get_zero());
    if (!m_Dragging && (offset != Vector2::get_zero() || m_Velocity != Vector2::get_zero()) && deltaTime > 0)
    {
        Vector2 position = m_Content->get_anchoredPosition();
        for (int32_t axis = 0; axis < 2; ++axis)
        {
            // The spring takes the present velocity as its starting speed, so a fling that runs
            // past an edge slows down and returns without a jump. The target is the current
            // position plus the correction, which is the edge, and m_Elasticity is the smoothing
            // time.
            if (m_MovementType == MovementType::Elastic && offset.get_Item(axis) != 0)
            {
                float speed = m_Velocity.get_Item(axis);
                const float current = m_Content->get_anchoredPosition().get_Item(axis);
                position.set_Item(axis, Mathf::SmoothDamp(current, current + offset.get_Item(axis), speed,
                                                          m_Elasticity, std::numeric_limits<float>::infinity(),
                                                          deltaTime));
                m_Velocity.set_Item(axis, speed);
            }
            else if (m_Inertia)
            {
                // Raising the rate to the elapsed time makes the decay independent of the frame
                // rate. At the default 0.135, a speed of 1000 falls to 135 after one second,
                // however many frames that second had.
                float speed = m_Velocity.get_Item(axis) * std::pow(m_DecelerationRate, deltaTime);
                // The decay alone only approaches zero, so anything under one unit per second is
                // treated as stopped. Otherwise the content would creep on long after it seemed to
                // rest.
                if (std::abs(speed) < 1)
                    speed = 0;
                m_Velocity.set_Item(axis, speed);
                position.set_Item(axis, position.get_Item(axis) + speed * deltaTime);
            }
            else
            {
                // With inertia off and no edge to return to, leftover speed is dropped, and the
                // content stays where it was released.
                m_Velocity.set_Item(axis, 0);
            }
        }
        if (m_Velocity != Vector2::get_zero())
        {
            if (m_MovementType == MovementType::Clamped)
            {
                // The inertia step may have crossed an edge in this very frame, so the correction
                // is worked out again for the new position. It replaces the earlier offset, which
                // is also what UpdateScrollbars receives below.
                offset = CalculateOffset(position - m_Content->get_anchoredPosition());
                position = position + offset;
            }
            ScriptRuntime::CallVirtual<&ScrollRect::SetContentAnchoredPosition>(this, position);
        }
    }
    // Drag speed is the distance covered since the last snapshot, so this has to run before
    // UpdatePrevData. The blend smooths jitter: in a frame of 0.02 seconds the weight is 0.2, and
    // a velocity of 0 facing a measured 500 becomes 100.
    if (m_Dragging && m_Inertia && deltaTime > 0)
    {
        const Vector2 newVelocity = (m_Content->get_anchoredPosition() - m_PrevPosition) / deltaTime;
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, deltaTime * 10);
    }
    // Comparing the boxes as well as the position means that a resized view or content is reported
    // even if nothing was scrolled.
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        m_Content->get_anchoredPosition() != m_PrevPosition)
    {
        UpdateScrollbars(offset);
        m_OnValueChanged->Invoke(get_normalizedPosition());
        // Taken after the listeners have run, so a move they make through the normalized position
        // is part of the snapshot and does not raise the event again next frame.
        UpdatePrevData();
    }
}

// Stores what LateUpdate compares against and measures drag speed from. Without content the
// position counts as zero.
void ScrollRect::UpdatePrevData()
{
    m_PrevPosition = ScrollRectAlive(m_Content) ? m_Content->get_anchoredPosition() : Vector2::get_zero();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

// Sets each handle to the visible share of the content, less the part of the view left empty by
// overstretching. A view of 100 over content of 400 gives 0.25, and with an offset of 20 it gives
// 80 / 400 = 0.2, so the handle shrinks during a pull. Content of no size gives a full handle and
// avoids the division.
void ScrollRect::UpdateScrollbars(Vector2 offset)
{
    if (ScrollRectAlive(m_HorizontalScrollbar))
    {
        const float contentSize = m_ContentBounds.get_size().x;
        m_HorizontalScrollbar->set_size(
            contentSize <= 0 ? 1.0f
                             : Mathf::Clamp01((m_ViewBounds.get_size().x - std::abs(offset.x)) / contentSize));
        m_HorizontalScrollbar->set_value(get_horizontalNormalizedPosition());
    }
    if (ScrollRectAlive(m_VerticalScrollbar))
    {
        const float contentSize = m_ContentBounds.get_size().y;
        m_VerticalScrollbar->set_size(
            contentSize <= 0 ? 1.0f
                             : Mathf::Clamp01((m_ViewBounds.get_size().y - std::abs(offset.y)) / contentSize));
        m_VerticalScrollbar->set_value(get_verticalNormalizedPosition());
    }
}

Vector2 ScrollRect::get_normalizedPosition()
{
    return Vector2(get_horizontalNormalizedPosition(), get_verticalNormalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 value)
{
    // Axis 0 is horizontal and axis 1 vertical. The bounds are measured anew for each, and the
    // horizontal and vertical switches are not consulted on this path.
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Zero means that the lower or left edges of content and view meet, one that the opposite edges
// meet. With a view minimum of -50 and size 100, and a content minimum of -150 and size 400, the
// result is 100 / 300, about 0.33. The value is not clamped, so overstretched content reads below
// 0 or above 1.
float ScrollRect::NormalizedPosition(int32_t axis)
{
    UpdateBounds();
    const float contentSize = m_ContentBounds.get_size().get_Item(axis);
    const float viewSize = m_ViewBounds.get_size().get_Item(axis);
    const float viewMin = m_ViewBounds.get_min().get_Item(axis);
    const float contentMin = m_ContentBounds.get_min().get_Item(axis);
    // Content that does not exceed the view has no travel to divide by. The answer is then just
    // one end or the other, depending on which way the content is displaced.
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::get_horizontalNormalizedPosition()
{
    return NormalizedPosition(0);
}

float ScrollRect::get_verticalNormalizedPosition()
{
    return NormalizedPosition(1);
}

// Moves the content through its local position; changes under 0.01 units are ignored.
void ScrollRect::SetNormalizedPosition(float value, int32_t axis)
{
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // The inverse of NormalizedPosition. With a hidden length of 300 and a view minimum of -50, a
    // value of 0.5 puts the content's minimum at -200; if it is now at -150, the local position
    // changes by -50. The value is used as given, without clamping.
    const float hiddenLength = m_ContentBounds.get_size().get_Item(axis) - m_ViewBounds.get_size().get_Item(axis);
    const float contentBoundsMinPosition = m_ViewBounds.get_min().get_Item(axis) - value * hiddenLength;
    Vector3 localPosition = m_Content->get_localPosition();
    const float newLocalPosition =
        localPosition.get_Item(axis) + contentBoundsMinPosition - m_ContentBounds.get_min().get_Item(axis);
    // An event that merely echoes the position already shown therefore moves nothing and leaves
    // the velocity alone.
    if (std::abs(localPosition.get_Item(axis) - newLocalPosition) > 0.01f)
    {
        localPosition.set_Item(axis, newLocalPosition);
        m_Content->set_localPosition(localPosition);
        // Stops inertia on this axis, which would otherwise carry the content away from the
        // position just set. The other axis keeps its speed.
        m_Velocity.set_Item(axis, 0);
        UpdateBounds();
    }
}

float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    // Also keeps the formula below from dividing by zero.
    if (viewSize == 0)
        return 0.0f;
    // Each further unit of pull counts for less, with the sign of the pull kept. In a view of 100,
    // a pull of 100 shows about 35.5 and a pull of 1000 about 84.6.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// The content box is grown to at least the view's size, on the side away from its pivot.
void ScrollRect::UpdateBounds()
{
    const Rect view = get_viewRect()->get_rect();
    m_ViewBounds = Bounds(Vector3(view.get_center().x, view.get_center().y, 0), Vector3(view.m_Width, view.m_Height, 0));
    m_ContentBounds = GetBounds();
    // Without content the empty box from GetBounds stands, and there is no pivot to read.
    if (!ScrollRectAlive(m_Content))
        return;
    Vector3 contentSize = m_ContentBounds.get_size();
    Vector3 contentPos = m_ContentBounds.get_center();
    // Positive where the content is smaller than the view. If the box were not grown there,
    // CalculateOffset would find a gap at one edge wherever short content sat, and would keep
    // correcting it.
    const Vector3 excess = m_ViewBounds.get_size() - contentSize;
    const Vector2 pivot = m_Content->get_pivot();
    if (excess.x > 0)
    {
        // Shifts the centre so that the edge at the pivot stays put. Content from -50 to 10 in a
        // view from -50 to 50 has an excess of 40; with pivot 0 the centre moves from -20 to 0,
        // and the box becomes -50 to 50.
        contentPos.x -= excess.x * (pivot.x - 0.5f);
        contentSize.x = m_ViewBounds.get_size().x;
    }
    if (excess.y > 0)
    {
        contentPos.y -= excess.y * (pivot.y - 0.5f);
        contentSize.y = m_ViewBounds.get_size().y;
    }
    m_ContentBounds.set_size(contentSize);
    m_ContentBounds.set_center(contentPos);
}

Bounds ScrollRect::GetBounds()
{
    if (!ScrollRectAlive(m_Content))
        return Bounds();
    // Starting from opposite extremes makes the first corner replace both values.
    Vector3 vMin(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max());
    Vector3 vMax(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                 -std::numeric_limits<float>::max());
    const Matrix4x4 toLocal = get_viewRect()->get_worldToLocalMatrix();
    // The corners come back in world space and are converted one by one into the view's space, so
    // content that is scaled or rotated against the view still gets an upright box around it.
    // m_Corners is reused, which spares an allocation on each measurement.
    m_Content->GetWorldCorners(m_Corners);
    for (int32_t j = 0; j < 4; ++j)
    {
        const Vector3 v = toLocal.MultiplyPoint3x4(m_Corners->Data()[j]);
        vMin = Vector3::Min(v, vMin);
        vMax = Vector3::Max(v, vMax);
    }
    // Begins as a point at the minimum and is then stretched to take in the maximum.
    Bounds bounds(vMin, Vector3());
    bounds.Encapsulate(vMax);
    return bounds;
}

// Left edge first horizontally, top edge first vertically.
Vector2 ScrollRect::CalculateOffset(Vector2 delta)
{
    Vector2 offset;
    // Zero here lets callers add the result without testing the movement rule themselves.
    if (m_MovementType == MovementType::Unrestricted)
        return offset;
    Vector2 min(m_ContentBounds.get_min().x, m_ContentBounds.get_min().y);
    Vector2 max(m_ContentBounds.get_max().x, m_ContentBounds.get_max().y);
    const Vector3 viewMin = m_ViewBounds.get_min();
    const Vector3 viewMax = m_ViewBounds.get_max();
    if (m_Horizontal)
    {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewMin.x)
            offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x)
            offset.x = viewMax.x - max.x;
    }
    if (m_Vertical)
    {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewMax.y)
            offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y)
            offset.y = viewMin.y - min.y;
    }
    return offset;
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, MovementType, "OrrinEngine.UI", "ScrollRect/MovementType",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_MovementType)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::ScrollRectEvent, OrrinEngine::Events::OrrinEvent<OrrinEngine::Vector2>,
                          "OrrinEngine.UI", "ScrollRect/ScrollRectEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

// Describes the class to the script runtime. An override made in script takes effect only where
// the C++ code calls through CallVirtual, as it does for IsActive and SetContentAnchoredPosition.
SCRIPT_DEFINE_CLASS(OrrinEngine::UI::ScrollRect, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI", "ScrollRect",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using namespace OrrinEngine::EventSystems;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::ScrollRect;
    builder.Implements<IInitializePotentialDragHandler>();
    builder.Implements<IBeginDragHandler>();
    builder.Implements<IDragHandler>();
    builder.Implements<IEndDragHandler>();
    builder.Implements<IScrollHandler>();
    builder.Implements<OrrinEngine::UI::ICanvasElement>();
// Registers one saved setting: the private field, marked for serialization, with its getter and
// setter. The field's script name is the C++ member's own name, so renaming a member renames the
// script field too.
#define SCROLL_RECT_FIELD(Member, Property)                                                                       \
    builder.Field<&ScrollRect::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                       \
    builder.Method<&ScrollRect::get_##Property>("get_" #Property);                                                \
    builder.Method<&ScrollRect::set_##Property>("set_" #Property);
    SCROLL_RECT_FIELD(m_Content, content)
    SCROLL_RECT_FIELD(m_Horizontal, horizontal)
    SCROLL_RECT_FIELD(m_Vertical, vertical)
    SCROLL_RECT_FIELD(m_MovementType, movementType)
    SCROLL_RECT_FIELD(m_Elasticity, elasticity)
    SCROLL_RECT_FIELD(m_Inertia, inertia)
    SCROLL_RECT_FIELD(m_DecelerationRate, decelerationRate)
    SCROLL_RECT_FIELD(m_ScrollSensitivity, scrollSensitivity)
    SCROLL_RECT_FIELD(m_HorizontalScrollbar, horizontalScrollbar)
    SCROLL_RECT_FIELD(m_VerticalScrollbar, verticalScrollbar)
    SCROLL_RECT_FIELD(m_OnValueChanged, onValueChanged)
#undef SCROLL_RECT_FIELD
#define SCROLL_RECT_STATE(Member) builder.Field<&ScrollRect::Member>(#Member, kFieldPrivate | kFieldNotSerialized);
    SCROLL_RECT_STATE(m_PointerStartLocalCursor)
    SCROLL_RECT_STATE(m_ContentStartPosition)
    SCROLL_RECT_STATE(m_ViewRect)
    SCROLL_RECT_STATE(m_ContentBounds)
    SCROLL_RECT_STATE(m_ViewBounds)
    SCROLL_RECT_STATE(m_Velocity)
    SCROLL_RECT_STATE(m_Dragging)
    SCROLL_RECT_STATE(m_PrevPosition)
    SCROLL_RECT_STATE(m_PrevContentBounds)
    SCROLL_RECT_STATE(m_PrevViewBounds)
    SCROLL_RECT_STATE(m_HasRebuiltLayout)
    SCROLL_RECT_STATE(m_Corners)
#undef SCROLL_RECT_STATE
    SCRIPT_METHOD(get_velocity);
    SCRIPT_METHOD(set_velocity);
    SCRIPT_METHOD(get_viewRect, kMethodFamily);
    SCRIPT_METHOD(get_normalizedPosition);
    SCRIPT_METHOD(set_normalizedPosition);
    SCRIPT_METHOD(get_horizontalNormalizedPosition);
    SCRIPT_METHOD(set_horizontalNormalizedPosition);
    SCRIPT_METHOD(get_verticalNormalizedPosition);
    SCRIPT_METHOD(set_verticalNormalizedPosition);
    SCRIPT_METHOD(SetHorizontalNormalizedPosition, kMethodPrivate);
    SCRIPT_METHOD(SetVerticalNormalizedPosition, kMethodPrivate);
    // These replace methods of the base class, whereas the Virtual calls below introduce new ones.
    builder.Override<&ScrollRect::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&ScrollRect::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&ScrollRect::IsActive>("IsActive");
    // From here to LateUpdate the calls follow the slot order given in the header, so a reordering
    // has to be made in both places.
    builder.Virtual<&ScrollRect::Rebuild>("Rebuild");
    builder.Virtual<&ScrollRect::StopMovement>("StopMovement");
    builder.Virtual<&ScrollRect::OnScroll>("OnScroll");
    builder.Virtual<&ScrollRect::OnInitializePotentialDrag>("OnInitializePotentialDrag");
    builder.Virtual<&ScrollRect::OnBeginDrag>("OnBeginDrag");
    builder.Virtual<&ScrollRect::OnEndDrag>("OnEndDrag");
    builder.Virtual<&ScrollRect::OnDrag>("OnDrag");
    builder.Virtual<&ScrollRect::SetContentAnchoredPosition>("SetContentAnchoredPosition", kMethodFamily);
    builder.Virtual<&ScrollRect::LateUpdate>("LateUpdate", kMethodFamily);
    builder.Virtual<&ScrollRect::IsDestroyed>("IsDestroyed");
    SCRIPT_METHOD(RubberDelta, kMethodPrivate);
}
