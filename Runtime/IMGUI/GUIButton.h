#pragma once

class GUIState;
class GUIStyle;
struct NativeGUIContent;
struct Rectf;

namespace GUI
{
// The control-identifier hint of buttons.
constexpr int kButtonHint = 2001146706;

// The standard button for the current event: 1 when it was clicked in this event, else 0.
int Button(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style);
// The button's behaviour for one event and control identifier: pressed inside takes the mouse, released inside
// while it holds the mouse clicks, space clicks while it has keyboard focus, a repaint draws it.
int DoButton(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style, int id);
// The toggle acts as the button, but a click returns the inverted value (and sets changed); otherwise the value
// comes back unchanged, and it draws with on equal to the value.
bool DoToggle(GUIState& state, const Rectf& rect, int id, bool value, const NativeGUIContent& content, GUIStyle& style);
// A label draws on repaints only and takes no identifier; its tooltip shows while the mouse is over it.
void Label(GUIState& state, const Rectf& rect, const NativeGUIContent& content, GUIStyle& style);
} // namespace GUI
