#include "Runtime/IMGUI/GUIButton.h"

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/InputEvent.h"

namespace GUI
{

int Button(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style)
{
    const int id = state.GetControlID(kButtonHint, kFocusNative, rect);
    return DoButton(state, rect, content, style, id);
}

int DoButton(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style, int id)
{
    InputEvent& event = state.GetCurrentEvent();
    GUISharedState& shared = state.GetSharedState();
    const bool inside = rect.Contains(event.mousePositionX, event.mousePositionY);
    switch (InputEvent::GetTypeForControl(state, event, id))
    {
    case InputEvent::kMouseDown:
        if (inside)
        {
            shared.hotControl = id;
            event.type = InputEvent::kUsed;
        }
        return 0;
    case InputEvent::kMouseUp:
        if (shared.hotControl != id)
            return 0;
        shared.hotControl = 0;
        event.type = InputEvent::kUsed;
        if (!inside)
            return 0;
        state.m_Changed = true;
        return 1;
    case InputEvent::kMouseDrag:
        if (shared.hotControl == id)
            event.type = InputEvent::kUsed;
        return 0;
    case InputEvent::kKeyDown:
        if (event.keyCode != 32 || state.m_KeyboardControl != id)
            return 0;
        event.type = InputEvent::kUsed;
        state.m_Changed = true;
        return 1;
    case InputEvent::kRepaint:
        style.Draw(state, rect, content, id, false);
        return 0;
    default:
        return 0;
    }
}

void Label(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style)
{
    InputEvent& event = state.GetCurrentEvent();
    if (event.type != InputEvent::kRepaint)
        return;
    style.DrawWithFlags(state, rect, content, false, false, false, false);
    if (content.tooltip.length() > 0 && rect.Contains(event.mousePositionX, event.mousePositionY) &&
        state.GetClipState().GetVisibleRect().Contains(event.mousePositionX, event.mousePositionY))
        state.SetMouseTooltip(content);
}

} // namespace GUI
