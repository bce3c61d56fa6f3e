/*
 * Holds the enums for buttons and their per-frame changes, and the mutable record that the input
 * code passes to event handlers. Mouse and touch code rewrites the position, movement and current
 * raycast as it reads input; the press and release steps set and clear the press, click and drag
 * values. The accessors are plain reads and writes except set_pointerPress, which also maintains
 * lastPress.
 */
#pragma once

#include "ScriptApi/EventSystems/BaseEventData.h"
#include "ScriptApi/EventSystems/RaycastResult.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class Camera;
}

// OrrinEngine.EventSystems.PointerEventData: the state of one pointer (a mouse button or a finger). An input
// module keeps one per pointer from frame to frame, so it also carries what the pointer is over, pressed and
// drags between frames.

namespace OrrinEngine::EventSystems
{
#define ORRIN_ENUM_InputButton(ENTRY) ENTRY(Left, 0) ENTRY(Right, 1) ENTRY(Middle, 2)
enum class InputButton : int32_t
{
    ORRIN_ENUM_InputButton(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputButton);

// What a button or touch did this frame.
#define ORRIN_ENUM_FramePressState(ENTRY) ENTRY(Pressed, 0) ENTRY(Released, 1) ENTRY(PressedAndReleased, 2) ENTRY(NotChanged, 3)
enum class FramePressState : int32_t
{
    ORRIN_ENUM_FramePressState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FramePressState);

class PointerEventData : public BaseEventData
{
    SCRIPT_CLASS(PointerEventData)
public:
    explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    GameObject* get_pointerPress() { return m_PointerPress; }
    // A different object moves the current one into lastPress.
    void set_pointerPress(GameObject* value);
    // The squared length avoids a square root. BeginPointerPress zeroes delta, so a press reads as
    // not moving and ProcessDrag skips it.
    bool IsPointerMoving() { return delta.get_sqrMagnitude() > 0; }
    bool IsScrolling() { return scrollDelta.get_sqrMagnitude() > 0; }
    Camera* get_enterEventCamera();
    Camera* get_pressEventCamera();
    System::String* PointerToString();

// Covers the properties with no side effects. pointerPress stays out of the list because its
// setter has to update lastPress as well.
#define POINTER_EVENT_PROPERTY(Type, Name)         \
    Type get_##Name() { return Name; }             \
    void set_##Name(Type value) { Name = value; }
    POINTER_EVENT_PROPERTY(GameObject*, pointerEnter)
    POINTER_EVENT_PROPERTY(GameObject*, lastPress)
    POINTER_EVENT_PROPERTY(GameObject*, rawPointerPress)
    POINTER_EVENT_PROPERTY(GameObject*, pointerDrag)
    POINTER_EVENT_PROPERTY(RaycastResult, pointerCurrentRaycast)
    POINTER_EVENT_PROPERTY(RaycastResult, pointerPressRaycast)
    POINTER_EVENT_PROPERTY(bool, eligibleForClick)
    POINTER_EVENT_PROPERTY(int32_t, pointerId)
    POINTER_EVENT_PROPERTY(Vector2, position)
    POINTER_EVENT_PROPERTY(Vector2, delta)
    POINTER_EVENT_PROPERTY(Vector2, pressPosition)
    POINTER_EVENT_PROPERTY(Vector3, worldPosition)
    POINTER_EVENT_PROPERTY(Vector3, worldNormal)
    POINTER_EVENT_PROPERTY(float, clickTime)
    POINTER_EVENT_PROPERTY(int32_t, clickCount)
    POINTER_EVENT_PROPERTY(Vector2, scrollDelta)
    POINTER_EVENT_PROPERTY(bool, useDragThreshold)
    POINTER_EVENT_PROPERTY(bool, dragging)
    POINTER_EVENT_PROPERTY(InputButton, button)
#undef POINTER_EVENT_PROPERTY

    GameObject* m_PointerPress = nullptr;
    GameObject* pointerEnter = nullptr;
    GameObject* lastPress = nullptr;
    GameObject* rawPointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    // GetPointerData replaces this with the key it stores the object under, and RemovePointerData
    // later removes by it, so the two must stay equal.
    int32_t pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector3 worldPosition;
    Vector3 worldNormal;
    // Unscaled time of the last press, not of the click; FinishPointerPress measures the
    // double-click gap from it.
    float clickTime = 0;
    int32_t clickCount = 0;
    Vector2 scrollDelta;
    // Set back to true by BeginPointerPress; a drag target can turn it off in its initialize
    // handler to start dragging without a minimum distance.
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;
};
} // namespace OrrinEngine::EventSystems
