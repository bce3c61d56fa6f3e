/*
 * Ties the opening and closing halves of a GUI or gizmo operation to one object, so both stand
 * together at the place of use. The constructor does the opening half and Dispose the other; no
 * destructor is declared here, so calling code has to reach Dispose on its early exits too. Scopes
 * nest like brackets: the one made last is disposed first. Those that change a colour or the
 * enabled flag carry the earlier value themselves, so the order of disposal decides what state is
 * left at the end.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
// Used here through pointers alone, so forward declarations are enough and the full GUI headers
// stay out of this one.
class GUILayoutOption;
class GUIStyle;
} // namespace OrrinEngine

// Objects that open one piece of immediate-mode GUI layout, or set one item of GUI or gizmo state, when made and
// close it or put the item back when disposed.

namespace RevuRizad::Shared
{

using ScopeLayoutOptions = ScriptRuntime::ArrayOf<OrrinEngine::GUILayoutOption*>;

class GUIBeginArea : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(GUIBeginArea)
public:
    explicit GUIBeginArea(OrrinEngine::Rect area);
    GUIBeginArea(OrrinEngine::Rect area, System::String* content);
    // The style is named.
    GUIBeginArea(OrrinEngine::Rect area, System::String* content, System::String* style);
    void Dispose();
};

class GUIBeginHorizontal : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(GUIBeginHorizontal)
public:
    GUIBeginHorizontal();
    explicit GUIBeginHorizontal(ScopeLayoutOptions* layoutOptions);
    GUIBeginHorizontal(OrrinEngine::GUIStyle* guiStyle, ScopeLayoutOptions* layoutOptions);
    void Dispose();
};

class GUIBeginVertical : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(GUIBeginVertical)
public:
    GUIBeginVertical();
    explicit GUIBeginVertical(ScopeLayoutOptions* layoutOptions);
    GUIBeginVertical(OrrinEngine::GUIStyle* guiStyle, ScopeLayoutOptions* layoutOptions);
    void Dispose();
};

// The position is passed in anew for each scope, so the calling code has to keep it between GUI
// passes.
class GUIBeginScrollView : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(GUIBeginScrollView)
public:
    explicit GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition);
    GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, ScopeLayoutOptions* options);
    // Next to the overload above, a bare nullptr as second argument is ambiguous; a typed pointer
    // is needed to choose between style and options.
    GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, OrrinEngine::GUIStyle* style);
    GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, OrrinEngine::GUIStyle* style, ScopeLayoutOptions* options);
    GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, OrrinEngine::GUIStyle* horizontalScrollBar,
                       OrrinEngine::GUIStyle* verticalScrollBar);
    GUIBeginScrollView(OrrinEngine::Vector2 scrollPosition, OrrinEngine::GUIStyle* horizontalScrollBar,
                       OrrinEngine::GUIStyle* verticalScrollBar, ScopeLayoutOptions* options);
    void Dispose();

    OrrinEngine::Vector2 get_Scroll() { return Scroll; }
    void set_Scroll(OrrinEngine::Vector2 value) { Scroll = value; }

    // The position the scroll view began with.
    OrrinEngine::Vector2 Scroll;
};

// Nested scopes unwind through their saved colours: from white, an outer scope sets red and saves
// white, an inner one sets blue and saves red. Disposing inner then outer gives red, then white;
// the reverse order would end on red.
class GUIChangeColor : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(GUIChangeColor)
public:
    explicit GUIChangeColor(OrrinEngine::Color newColor);
    void Dispose();
    OrrinEngine::Color get_PreviousColor() { return PreviousColor; }
    void set_PreviousColor(OrrinEngine::Color value) { PreviousColor = value; }

    OrrinEngine::Color PreviousColor;
};

class GUIChangeContentColor : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(GUIChangeContentColor)
public:
    explicit GUIChangeContentColor(OrrinEngine::Color newColor);
    void Dispose();
    OrrinEngine::Color get_PreviousColor() { return PreviousColor; }
    void set_PreviousColor(OrrinEngine::Color value) { PreviousColor = value; }

    OrrinEngine::Color PreviousColor;
};

// Putting back the saved state, and not simply true, keeps an inner scope from enabling controls
// that an outer scope has disabled.
class GUIEnable : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(GUIEnable)
public:
    explicit GUIEnable(bool newState);
    void Dispose();
    bool get_PreviousState() { return PreviousState; }
    void set_PreviousState(bool value) { PreviousState = value; }

    bool PreviousState = false;
};

class GizmosChangeColor : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(GizmosChangeColor)
public:
    explicit GizmosChangeColor(OrrinEngine::Color newColor);
    void Dispose();
    OrrinEngine::Color get_PreviousColor() { return PreviousColor; }
    void set_PreviousColor(OrrinEngine::Color value) { PreviousColor = value; }

    OrrinEngine::Color PreviousColor;
};

} // namespace RevuRizad::Shared
