#pragma once

// The press and release steps that the mouse and touch modules share.

namespace OrrinEngine
{
class GameObject;
}

namespace OrrinEngine::EventSystems
{
class PointerEventData;

// A new press: eligible for a click, not dragging, the press position and raycast taken. Returns the data.
PointerEventData* BeginPointerPress(PointerEventData* pointerEvent);
// Pointer-down up the hierarchy from the object under the pointer, the click count (0.3 s between presses on one
// target), the press targets and the potential drag.
void FinishPointerPress(PointerEventData* pointerEvent, GameObject* currentOverGo);
// Pointer-up, the click (or the drop), the end of a drag; press and drag targets cleared.
void ReleasePointerPress(PointerEventData* pointerEvent, GameObject* currentOverGo);
} // namespace OrrinEngine::EventSystems
