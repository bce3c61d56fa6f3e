/*
 * Declares the scroll view with its movement rule and its event type. The fields fall into two
 * groups: those from m_Content to m_OnValueChanged are settings registered as serialized, and
 * those after them are working state that is rebuilt at run time. Most setters only store a value,
 * which the next frame update or input event then picks up. Replacing a scrollbar also moves the
 * subscription, and setting a normalized position moves the content at once.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/EventSystems/EventInterfaces.h"
#include "ScriptApi/Events/OrrinEvent.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Vector2.h"

// OrrinEngine.UI.ScrollRect: a view that moves its content rectangle by drags, the scroll wheel and optional
// scrollbars, keeps it inside by an elastic, clamped or unrestricted rule, carries a released drag on with
// decaying inertia, and reports the scroll position as a normalized position. Everything is in the view's local
// space; the content moves through its anchored position.

namespace OrrinEngine
{
class RectTransform;
}

namespace OrrinEngine::UI
{
class Scrollbar;

// One list feeds both the enum below and the script-side table, so the two cannot drift apart. The
// numbers are explicit because the movement type is a serialized field, and renumbering would
// change the meaning of stored values.
#define ORRIN_ENUM_MovementType(ENTRY) ENTRY(Unrestricted, 0) ENTRY(Elastic, 1) ENTRY(Clamped, 2)
enum class MovementType : int32_t
{
    ORRIN_ENUM_MovementType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(MovementType);

// Carries the normalized position, horizontal in x and vertical in y.
class ScrollRectEvent : public Events::OrrinEvent<Vector2>
{
    SCRIPT_CLASS(ScrollRectEvent)
public:
    ScrollRectEvent() {}
};

// Each interface listed here has a matching Implements call in the class registration; the two
// lists have to change together.
class ScrollRect : public EventSystems::UIBehaviour,
                   public EventSystems::IInitializePotentialDragHandler,
                   public EventSystems::IBeginDragHandler,
                   public EventSystems::IDragHandler,
                   public EventSystems::IEndDragHandler,
                   public EventSystems::IScrollHandler,
                   public ICanvasElement
{
    SCRIPT_CLASS(ScrollRect)
public:
    using PointerEventData = EventSystems::PointerEventData;

    ScrollRect();
    using Component::get_transform;
    bool IsDestroyed() { return !Object::op_Implicit(this); }

    RectTransform* get_content() { return m_Content; }
    // Only stores the pointer. The new content is measured by the next UpdateBounds, and
    // LateUpdate reports it if its box or position differs from the snapshot.
    void set_content(RectTransform* value) { m_Content = value; }
    bool get_horizontal() { return m_Horizontal; }
    void set_horizontal(bool value) { m_Horizontal = value; }
    bool get_vertical() { return m_Vertical; }
    void set_vertical(bool value) { m_Vertical = value; }
    MovementType get_movementType() { return m_MovementType; }
    void set_movementType(MovementType value) { m_MovementType = value; }
    float get_elasticity() { return m_Elasticity; }
    void set_elasticity(float value) { m_Elasticity = value; }
    bool get_inertia() { return m_Inertia; }
    void set_inertia(bool value) { m_Inertia = value; }
    float get_decelerationRate() { return m_DecelerationRate; }
    void set_decelerationRate(float value) { m_DecelerationRate = value; }
    float get_scrollSensitivity() { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    Scrollbar* get_horizontalScrollbar() { return m_HorizontalScrollbar; }
    void set_horizontalScrollbar(Scrollbar* value);
    Scrollbar* get_verticalScrollbar() { return m_VerticalScrollbar; }
    void set_verticalScrollbar(Scrollbar* value);
    ScrollRectEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(ScrollRectEvent* value) { m_OnValueChanged = value; }
    Vector2 get_velocity() { return m_Velocity; }
    // In units per second. While a drag with inertia is running, LateUpdate blends the measured
    // speed into it, so a value set then soon fades.
    void set_velocity(Vector2 value) { m_Velocity = value; }
    // The component's own rect transform; a plain transform is an error.
    RectTransform* get_viewRect();

    Vector2 get_normalizedPosition();
    void set_normalizedPosition(Vector2 value);
    float get_horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float get_verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // This and its vertical twin are the functions the scrollbars call. Adding and removing a
    // listener both refer to them, so they have to be swapped in all those places at once.
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnEnable();
    void OnDisable();
    bool IsActive();

    // Virtual in script, in slot order.
    void Rebuild(CanvasUpdate executing);
    // Ends inertia only. Elastic content that lies past an edge still springs back, because
    // LateUpdate also acts on the offset.
    void StopMovement() { m_Velocity = Vector2::get_zero(); }
    void OnScroll(PointerEventData* data);
    void OnInitializePotentialDrag(PointerEventData* eventData);
    void OnBeginDrag(PointerEventData* eventData);
    void OnEndDrag(PointerEventData* eventData);
    void OnDrag(PointerEventData* eventData);
    void SetContentAnchoredPosition(Vector2 position);
    void LateUpdate();

    // The displayed stretch of a pull past an edge; never a whole view, and none in a view of no size.
    static float RubberDelta(float overStretching, float viewSize);

    RectTransform* m_Content = nullptr;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    // Smoothing time of the spring in seconds; smaller values return faster.
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    // Share of the speed left after one second: 1 never slows down, and 0 stops at once.
    float m_DecelerationRate = 0.135f;
    // Units of content movement for each unit of wheel delta.
    float m_ScrollSensitivity = 1.0f;
    Scrollbar* m_HorizontalScrollbar = nullptr;
    Scrollbar* m_VerticalScrollbar = nullptr;
    ScrollRectEvent* m_OnValueChanged = nullptr;
    // Pointer position in the view's space at the start of the drag; meaningful together with
    // m_ContentStartPosition and only during a drag.
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    RectTransform* m_ViewRect = nullptr;
    // Not the raw content rectangle: UpdateBounds enlarges it to at least the view's size.
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    // With the two boxes below, the state at the last report. LateUpdate also derives the drag
    // speed from it.
    Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    // Set by Rebuild and cleared by OnDisable.
    bool m_HasRebuiltLayout = false;
    // Scratch space for the four world corners, allocated once in the constructor.
    ScriptRuntime::ArrayOf<Vector3>* m_Corners = nullptr;

private:
    void SetNormalizedPosition(float value, int32_t axis);
    // Axis is 0 for x and 1 for y, here and in SetNormalizedPosition.
    float NormalizedPosition(int32_t axis);
    void EnsureLayoutHasRebuilt();
    void UpdatePrevData();
    void UpdateScrollbars(Vector2 offset);
    void UpdateBounds();
    Bounds GetBounds();
    // Reads the cached boxes, so UpdateBounds has to come first.
    Vector2 CalculateOffset(Vector2 delta);
    void AddScrollbarListeners();
    void RemoveScrollbarListeners();
};
} // namespace OrrinEngine::UI
