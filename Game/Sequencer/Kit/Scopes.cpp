/*
 * Wraps paired GUI and gizmo calls in disposable objects: the constructor opens a layout group or
 * changes a drawing setting, and Dispose closes the group or puts the old setting back. The layout
 * scopes keep no record of being open, and the setting scopes remember the one value they
 * replaced. Scopes therefore have to be disposed once each and in the reverse order of their
 * construction. The second half registers the classes with the script runtime as IDisposable.
 */
#include "Game/Sequencer/Kit/Scopes.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Maths/GizmoCapture.h"
#include "ScriptApi/Maths/Gizmos.h"

namespace RevuRizad::Shared
{

namespace
{
// Stands for "no layout options" where the layout call expects an options array: an array of
// length 0, not null. Each call makes a new one.
ScopeLayoutOptions* NoScopeOptions()
{
    return ScopeLayoutOptions::New(0);
}
} // namespace

// Opens the area as soon as it is constructed, so the object must be created where the area's
// content begins.
GUIBeginArea::GUIBeginArea(OrrinEngine::Rect area)
{
    OrrinEngine::GUILayout::BeginArea(area);
}
GUIBeginArea::GUIBeginArea(OrrinEngine::Rect area, System::String* content)
{
    OrrinEngine::GUILayout::BeginArea(area, content);
}
GUIBeginArea::GUIBeginArea(OrrinEngine::Rect area, System::String* content, System::String* style)
{
    // The style arrives as a name; op_Implicit is the script conversion from string to GUIStyle,
    // called by hand because C++ does not apply it.
    OrrinEngine::GUILayout::BeginArea(area, content, OrrinEngine::GUIStyle::op_Implicit(style));
}
// Ends whichever area was opened last, since EndArea takes no argument. Disposing twice would end
// an area that belongs to someone else.
void GUIBeginArea::Dispose()
{
    OrrinEngine::GUILayout::EndArea();
}

// Same as passing an empty options array to the next constructor.
GUIBeginHorizontal::GUIBeginHorizontal()
{
    OrrinEngine::GUILayout::BeginHorizontal(NoScopeOptions());
}
GUIBeginHorizontal::GUIBeginHorizontal(ScopeLayoutOptions* layoutOptions)
{
    OrrinEngine::GUILayout::BeginHorizontal(layoutOptions);
}
GUIBeginHorizontal::GUIBeginHorizontal(OrrinEngine::GUIStyle* guiStyle, ScopeLayoutOptions* layoutOptions)
{
    OrrinEngine::GUILayout::BeginHorizontal(guiStyle, layoutOptions);
}
// Must run after the groups opened inside this one have been closed, because EndHorizontal does
// not say which group it means.
void GUIBeginHorizontal::Dispose()
{
    OrrinEngine::GUILayout::EndHorizontal();
}

// The vertical counterpart of GUIBeginHorizontal, with the same pairing rule.
GUIBeginVertical::GUIBeginVertical()
{
    OrrinEngine::GUILayout::BeginVertical(NoScopeOptions());
}
GUIBeginVertical::GUIBeginVertical(ScopeLayoutOptions* layoutOptions)
{
    OrrinEngine::GUILayout::BeginVertical(layoutOptions);
}
GUIBeginVertical::GUIBeginVertical(OrrinEngine::GUIStyle* guiStyle, ScopeLayoutOptions* layoutOptions)
{
    OrrinEngine::GUILayout::BeginVertical(guiStyle, layoutOptions);
}
// Closes the innermost vertical group, so a missing or repeated call unbalances the groups around
// it.
void GUIBeginVertical::Dispose()
{
    OrrinEngine::GUILayout::EndVertical();
}

// BeginScrollView returns the position after user input, and Scroll keeps it. The caller has to
// read Scroll and pass it in on the next pass, or the view falls back to the old position.
GUIBeginScrollView::GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition)
    : Scroll(OrrinEngine::GUILayout::BeginScrollView(scrollPosition, NoScopeOptions()))
{
}
GUIBeginScrollView::GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, ScopeLayoutOptions* options)
    : Scroll(OrrinEngine::GUILayout::BeginScrollView(scrollPosition, options))
{
}
// A single style is for the view itself, while the overloads with two styles take them for the
// scroll bars.
GUIBeginScrollView::GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, OrrinEngine::GUIStyle* style)
    : Scroll(OrrinEngine::GUILayout::BeginScrollView(scrollPosition, style, NoScopeOptions()))
{
}
GUIBeginScrollView::GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, OrrinEngine::GUIStyle* style,
                                       ScopeLayoutOptions* options)
    : Scroll(OrrinEngine::GUILayout::BeginScrollView(scrollPosition, style, options))
{
}
// Horizontal first, then vertical. Both have the same type, so swapping them compiles without
// complaint.
GUIBeginScrollView::GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, OrrinEngine::GUIStyle* horizontalScrollBar,
                                       OrrinEngine::GUIStyle* verticalScrollBar)
    : Scroll(OrrinEngine::GUILayout::BeginScrollView(scrollPosition, horizontalScrollBar, verticalScrollBar,
                                                     NoScopeOptions()))
{
}
GUIBeginScrollView::GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, OrrinEngine::GUIStyle* horizontalScrollBar,
                                       OrrinEngine::GUIStyle* verticalScrollBar, ScopeLayoutOptions* options)
    : Scroll(OrrinEngine::GUILayout::BeginScrollView(scrollPosition, horizontalScrollBar, verticalScrollBar, options))
{
}
// Closes the view but leaves Scroll in place, so the position can still be read afterwards.
void GUIBeginScrollView::Dispose()
{
    OrrinEngine::GUILayout::EndScrollView();
}

// The old colour is read in the initializer list, before the body overwrites it. With white
// current, an outer red scope saves white and an inner blue scope saves red; disposing inner then
// outer gives red, then white. In the opposite order red would be left behind.
GUIChangeColor::GUIChangeColor(OrrinEngine::Color newColor) : PreviousColor(OrrinEngine::GUI::get_color())
{
    OrrinEngine::GUI::set_color(newColor);
}
void GUIChangeColor::Dispose()
{
    OrrinEngine::GUI::set_color(PreviousColor);
}

// Same save and restore as GUIChangeColor, applied to the separate content colour, so the two can
// be nested without disturbing each other.
GUIChangeContentColor::GUIChangeContentColor(OrrinEngine::Color newColor)
    : PreviousColor(OrrinEngine::GUI::get_contentColor())
{
    OrrinEngine::GUI::set_contentColor(newColor);
}
void GUIChangeContentColor::Dispose()
{
    OrrinEngine::GUI::set_contentColor(PreviousColor);
}

// Sets the state outright and does not combine it with the surrounding one: GUIEnable(true) inside
// a disabled section enables its controls, and Dispose returns to disabled.
GUIEnable::GUIEnable(bool newState) : PreviousState(OrrinEngine::GUI::get_enabled())
{
    OrrinEngine::GUI::set_enabled(newState);
}
void GUIEnable::Dispose()
{
    OrrinEngine::GUI::set_enabled(PreviousState);
}

// The old colour is read through GizmoCapture but changed through Gizmos, so restoring relies on
// both referring to the same current colour.
GizmosChangeColor::GizmosChangeColor(OrrinEngine::Color newColor) : PreviousColor(OrrinEngine::GizmoCapture::GetColor())
{
    OrrinEngine::Gizmos::set_color(newColor);
}
void GizmosChangeColor::Dispose()
{
    OrrinEngine::Gizmos::set_color(PreviousColor);
}

} // namespace RevuRizad::Shared

using RevuRizad::Shared::ScopeLayoutOptions;

// The registrations stand outside the namespace, so they spell out the class names in full. The
// three constructors differ in their parameter lists, and each list has to match a C++ constructor
// above.
SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GUIBeginArea, System::Object, "RevuRizad.Shared", "GUIBeginArea",
                    Game::GetScriptImage)
{
    builder.Implements<System::IDisposable>();
    builder.Constructor<OrrinEngine::Rect>();
    builder.Constructor<OrrinEngine::Rect, System::String*>();
    builder.Constructor<OrrinEngine::Rect, System::String*, System::String*>();
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GUIBeginHorizontal, System::Object, "RevuRizad.Shared", "GUIBeginHorizontal",
                    Game::GetScriptImage)
{
    builder.Implements<System::IDisposable>();
    // The constructor without parameters is not registered: scripts create this scope with an
    // options array, with or without a style.
    builder.Constructor<ScopeLayoutOptions*>();
    builder.Constructor<OrrinEngine::GUIStyle*, ScopeLayoutOptions*>();
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GUIBeginVertical, System::Object, "RevuRizad.Shared", "GUIBeginVertical",
                    Game::GetScriptImage)
{
    builder.Implements<System::IDisposable>();
    // As with the horizontal scope, the constructor without parameters stays on the C++ side.
    builder.Constructor<ScopeLayoutOptions*>();
    builder.Constructor<OrrinEngine::GUIStyle*, ScopeLayoutOptions*>();
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GUIBeginScrollView, System::Object, "RevuRizad.Shared", "GUIBeginScrollView",
                    Game::GetScriptImage)
{
    using OrrinEngine::GUIStyle;
    using OrrinEngine::Vector2;
    builder.Implements<System::IDisposable>();
    // The field is registered as private; scripts read the position through get_Scroll below.
    SCRIPT_FIELD(Scroll, ScriptRuntime::kFieldPrivate);
    builder.Constructor<Vector2>();
    builder.Constructor<Vector2, ScopeLayoutOptions*>();
    // The overloads are told apart by parameter types alone: one GUIStyle means the view's style,
    // two mean the scroll bars.
    builder.Constructor<Vector2, GUIStyle*>();
    builder.Constructor<Vector2, GUIStyle*, ScopeLayoutOptions*>();
    builder.Constructor<Vector2, GUIStyle*, GUIStyle*>();
    builder.Constructor<Vector2, GUIStyle*, GUIStyle*, ScopeLayoutOptions*>();
    SCRIPT_METHOD(get_Scroll);
    SCRIPT_METHOD(set_Scroll);
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GUIChangeColor, System::Object, "RevuRizad.Shared", "GUIChangeColor",
                    Game::GetScriptImage)
{
    builder.Implements<System::IDisposable>();
    // Registered as private, with the accessors below as the way in for scripts. A changed
    // PreviousColor changes what Dispose restores.
    SCRIPT_FIELD(PreviousColor, ScriptRuntime::kFieldPrivate);
    builder.Constructor<OrrinEngine::Color>();
    SCRIPT_METHOD(get_PreviousColor);
    SCRIPT_METHOD(set_PreviousColor);
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GUIChangeContentColor, System::Object, "RevuRizad.Shared",
                    "GUIChangeContentColor", Game::GetScriptImage)
{
    builder.Implements<System::IDisposable>();
    SCRIPT_FIELD(PreviousColor, ScriptRuntime::kFieldPrivate);
    builder.Constructor<OrrinEngine::Color>();
    SCRIPT_METHOD(get_PreviousColor);
    SCRIPT_METHOD(set_PreviousColor);
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GUIEnable, System::Object, "RevuRizad.Shared", "GUIEnable", Game::GetScriptImage)
{
    builder.Implements<System::IDisposable>();
    // Holds the enabled state from before the scope, which is what Dispose writes back.
    SCRIPT_FIELD(PreviousState, ScriptRuntime::kFieldPrivate);
    builder.Constructor<bool>();
    SCRIPT_METHOD(get_PreviousState);
    SCRIPT_METHOD(set_PreviousState);
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::GizmosChangeColor, System::Object, "RevuRizad.Shared", "GizmosChangeColor",
                    Game::GetScriptImage)
{
    builder.Implements<System::IDisposable>();
    SCRIPT_FIELD(PreviousColor, ScriptRuntime::kFieldPrivate);
    builder.Constructor<OrrinEngine::Color>();
    SCRIPT_METHOD(get_PreviousColor);
    SCRIPT_METHOD(set_PreviousColor);
    SCRIPT_METHOD(Dispose);
}
