#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/GUI/GUILayoutEntry.h"
#include "ScriptApi/Maths/Rect.h"

// The layout trees of the GUI's owners between events: during the layout event every layout call records an
// entry or a group and gets a placeholder; at the end of that event the tree is measured and placed; the events
// that follow make the same calls in the same order and take the placed rectangles back one by one.

namespace System
{
class Type;
}

namespace OrrinEngine
{
class GUIContent;
class GUIStyle;

// The layout of one owner (a behaviour or a window) between events.
class LayoutCache : public System::Object
{
    SCRIPT_CLASS(LayoutCache)
public:
    LayoutCache();

    ScriptRuntime::Ref<GUILayoutGroup> topLevel = nullptr;
    ScriptRuntime::Ref<System::Collections::Stack> layoutGroups = nullptr;
    ScriptRuntime::Ref<GUILayoutGroup> windows = nullptr;
};

class GUILayoutUtility : public System::Object
{
    SCRIPT_CLASS(GUILayoutUtility)
public:
    static LayoutCache* SelectIDList(int32_t instanceID, bool isWindow);
    static void Begin(int32_t instanceID);
    static void BeginWindow(int32_t windowID, GUIStyle* style, GUILayoutOptions* options);
    static void Layout();
    static void LayoutFromEditorWindow();
    static void LayoutFreeGroup(GUILayoutGroup* holder);
    static void LayoutSingleGroup(GUILayoutGroup* group);
    // The layout type is GUILayoutGroup or a class derived from it (a scroll view's group).
    static GUILayoutGroup* BeginLayoutGroup(GUIStyle* style, GUILayoutOptions* options, System::Type* layoutType);
    static void EndLayoutGroup();
    // A group of its own among the areas, placed at a fixed rectangle rather than in the flow.
    static GUILayoutGroup* BeginLayoutArea(GUIStyle* style, System::Type* layoutType);
    // An argument exception for a type that is not a layout group.
    static GUILayoutGroup* CreateGUILayoutGroupInstanceOfType(System::Type* layoutType);

    static Rect GetRect(GUIContent* content, GUIStyle* style) { return DoGetRect(content, style, nullptr); }
    static Rect GetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
    {
        return DoGetRect(content, style, options);
    }
    static Rect GetRect(float width, float height);
    static Rect GetRect(float width, float height, GUIStyle* style, GUILayoutOptions* options)
    {
        return DoGetRect(width, width, height, height, style, options);
    }
    static Rect DoGetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                          GUILayoutOptions* options);
    static Rect GetLastRect();

    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect rect);

    // Entries of spaces carry this style and the group passes know them by it.
    static GUIStyle* get_spaceStyle();

    static System::Collections::Generic::Dictionary<int32_t, LayoutCache*>* storedLayouts;
    static System::Collections::Generic::Dictionary<int32_t, LayoutCache*>* storedWindows;
    static LayoutCache* current;
    static GUIStyle* s_SpaceStyle;

private:
    static LayoutCache* Current();
};

} // namespace OrrinEngine
