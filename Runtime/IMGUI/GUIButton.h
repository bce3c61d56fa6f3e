#pragma once

class GUIState;
class GUIStyle;
struct NativeGUIContent;
struct Rectf;

namespace GUI
{
// The control-identifier hint of buttons.
constexpr int kButtonHint = 2001146706;

// The button's behaviour for one event and control identifier: pressed inside takes the mouse, released inside
// while it holds the mouse clicks, space clicks while it has keyboard focus, a repaint draws it.
int DoButton(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style, int id);
} // namespace GUI

// The native controls of the current event. A label draws on repaints only and takes no identifier; its tooltip
// shows while the mouse is over it.
void DoGUILabel(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style);
// The standard button: true when it was clicked in this event.
bool DoGUIButton(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style);
// The toggle acts as the button, but a click returns the inverted value (and sets changed); otherwise the value
// comes back unchanged, and it draws with on equal to the value.
bool DoGUIToggle(GUIState& state, const Rectf& rect, bool value, const NativeGUIContent& content, GUIStyle& style,
                 int id);
