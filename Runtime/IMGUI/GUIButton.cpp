/*
 * Turns the current event into the result of a button, toggle or label. Button and toggle share
 * one click routine: a press inside stores the control's id as the shared hot control, the release
 * by that id frees it, and the caller turns the click into 1 or a flipped value. Repaints branch
 * off earlier and only draw.
 */
#include "Runtime/IMGUI/GUIButton.h"

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/InputEvent.h"

namespace GUI
{

namespace
{
// The button's event handling; a repaint is left to the caller, which knows the on state.
bool ButtonClicked(GUIState& state, InputEvent& event, const Rectf& rect, int id)
{
    GUISharedState& shared = state.GetSharedState();
    const bool inside = rect.Contains(event.mousePositionX, event.mousePositionY);
    switch (InputEvent::GetTypeForControl(state, event, id))
    {
    case InputEvent::kMouseDown:
        if (inside)
        {
            // Holding the hot control ties later drags and the release to this id, even after the
            // mouse has left the rectangle.
            shared.hotControl = id;
            event.type = InputEvent::kUsed;
        }
        return false;
    case InputEvent::kMouseUp:
        if (shared.hotControl != id)
            return false;
        // Freed before the inside test: a release outside cancels the click but still gives up the
        // mouse and uses the event.
        shared.hotControl = 0;
        event.type = InputEvent::kUsed;
        if (!inside)
            return false;
        state.m_Changed = true;
        return true;
    case InputEvent::kMouseDrag:
        if (shared.hotControl == id)
            event.type = InputEvent::kUsed;
        return false;
    case InputEvent::kKeyDown:
        if (event.keyCode != 32 || state.m_KeyboardControl != id)
            return false;
        event.type = InputEvent::kUsed;
        state.m_Changed = true;
        return true;
    default:
        return false;
    }
}
} // namespace

int DoButton(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style, int id)
{
    InputEvent& event = state.GetCurrentEvent();
    if (InputEvent::GetTypeForControl(state, event, id) == InputEvent::kRepaint)
    {
        style.Draw(state, rect, content, id, false);
        return 0;
    }
    return ButtonClicked(state, event, rect, id) ? 1 : 0;
}

} // namespace GUI

bool DoGUIButton(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style)
{
    // Requested on every event, whatever its type, because the release is matched to the press by
    // this id.
    const int id = state.GetControlID(GUI::kButtonHint, kFocusNative, rect);
    return GUI::DoButton(state, rect, content, style, id) != 0;
}

bool DoGUIToggle(GUIState& state, const Rectf& rect, bool value, const NativeGUIContent& content, GUIStyle& style,
                 int id)
{
    InputEvent& event = state.GetCurrentEvent();
    if (InputEvent::GetTypeForControl(state, event, id) == InputEvent::kRepaint)
    {
        style.Draw(state, rect, content, id, value);
        return value;
    }
    return GUI::ButtonClicked(state, event, rect, id) ? !value : value;
}

void DoGUILabel(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style)
{
    InputEvent& event = state.GetCurrentEvent();
    if (event.type != InputEvent::kRepaint)
        return;
    style.DrawWithFlags(state, rect, content, false, false, false, false);
    // The visible rectangle is tested too, since a label partly scrolled out of its clip still
    // contains the mouse in its hidden part.
    if (content.tooltip.length() > 0 && rect.Contains(event.mousePositionX, event.mousePositionY) &&
        state.GetClipState().GetVisibleRect().Contains(event.mousePositionX, event.mousePositionY))
        state.SetMouseTooltip(content);
}
