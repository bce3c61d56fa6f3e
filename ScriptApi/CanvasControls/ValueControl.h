#pragma once

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasControls/Selectable.h"
#include "ScriptApi/EventSystems/BaseEventData.h"

// What the slider and the scrollbar share: the axis and reversal their direction gives, moves along the axis
// that step the value (moves across it navigate), the finders that keep automatic navigation off the axis, and
// the layout flip of a direction change.

namespace OrrinEngine::UI::ValueControl
{
// Directions: LeftToRight 0, RightToLeft 1, BottomToTop 2, TopToBottom 3.
inline int32_t Axis(int32_t direction)
{
    return direction <= 1 ? 0 : 1;
}

inline bool Reversed(int32_t direction)
{
    return direction == 1 || direction == 3;
}

// +1 or -1 for a move that steps the value, 0 for a move that navigates instead; None does neither.
template <class Control>
int32_t StepSign(Control* control, EventSystems::MoveDirection move, int32_t direction)
{
    const int32_t axis = Axis(direction);
    const int32_t sign = Reversed(direction) ? -1 : 1;
    using EventSystems::MoveDirection;
    switch (move)
    {
    case MoveDirection::Left:
        return axis == 0 && !ScriptRuntime::CallVirtual<&Selectable::FindSelectableOnLeft>(control) ? -sign : 0;
    case MoveDirection::Right:
        return axis == 0 && !ScriptRuntime::CallVirtual<&Selectable::FindSelectableOnRight>(control) ? sign : 0;
    case MoveDirection::Up:
        return axis == 1 && !ScriptRuntime::CallVirtual<&Selectable::FindSelectableOnUp>(control) ? sign : 0;
    case MoveDirection::Down:
        return axis == 1 && !ScriptRuntime::CallVirtual<&Selectable::FindSelectableOnDown>(control) ? -sign : 0;
    default: return 0;
    }
}

// The value control's move handling: steps along its axis, navigates across it.
template <class Control>
void Move(Control* control, EventSystems::AxisEventData* eventData, int32_t direction, float step)
{
    if (!ScriptRuntime::CallVirtual<&EventSystems::UIBehaviour::IsActive>(control) ||
        !ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(control))
    {
        control->Selectable::OnMove(eventData);
        return;
    }
    if (eventData->get_moveDir() == EventSystems::MoveDirection::None)
        return;
    const int32_t sign = StepSign(control, eventData->get_moveDir(), direction);
    if (sign == 0)
        control->Selectable::OnMove(eventData);
    else
        control->Set(control->get_value() + sign * step);
}

// Automatic navigation finds nothing along the control's own axis, so those moves change the value.
inline bool BlocksFinder(Selectable* control, int32_t direction, int32_t finderAxis)
{
    return control->m_Navigation.m_Mode == NavigationMode::Automatic && Axis(direction) == finderAxis;
}

void FlipLayout(RectTransform* rect, int32_t oldDirection, int32_t newDirection);
} // namespace OrrinEngine::UI::ValueControl
