/*
 * Walks through the GUI script types one after another and asks the script runtime for the class
 * of each. The results are thrown away, so the calls matter for what ClassOf does on the way. The
 * list covers events, styles and skins, the controls, their state objects and the layout types.
 */
#include "ScriptApi/GUI/GUIClasses.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"

namespace OrrinEngine
{

// A GUI type added to the engine assembly gets its own line here.
void DeclareGUIClasses()
{
    ScriptRuntime::ClassOf<EventType>();
    ScriptRuntime::ClassOf<EventModifiers>();
    ScriptRuntime::ClassOf<Event>();
    ScriptRuntime::ClassOf<FocusType>();
    ScriptRuntime::ClassOf<ExitGUIException>();
    ScriptRuntime::ClassOf<GUIContent>();
    ScriptRuntime::ClassOf<GUIStyle>();
    ScriptRuntime::ClassOf<GUISkin>();
    ScriptRuntime::ClassOf<GUIUtility>();
    ScriptRuntime::ClassOf<GUIClip>();
    ScriptRuntime::ClassOf<GUI>();
    ScriptRuntime::ClassOf<WindowFunction>();
    ScriptRuntime::ClassOf<GUIStateObjects>();
    ScriptRuntime::ClassOf<SliderState>();
    ScriptRuntime::ClassOf<TextEditor>();
    ScriptRuntime::ClassOf<RectOffset>();
    ScriptRuntime::ClassOf<GUILayoutOptionType>();
    ScriptRuntime::ClassOf<GUILayoutOption>();
    ScriptRuntime::ClassOf<GUILayoutEntry>();
    ScriptRuntime::ClassOf<GUILayoutGroup>();
    ScriptRuntime::ClassOf<GUIWordWrapSizer>();
    ScriptRuntime::ClassOf<LayoutCache>();
    ScriptRuntime::ClassOf<GUILayoutUtility>();
    ScriptRuntime::ClassOf<LayoutedWindow>();
    ScriptRuntime::ClassOf<GUILayout>();
}

} // namespace OrrinEngine
