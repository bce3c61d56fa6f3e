#pragma once

#include <vector>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class GUIStyle;

// A movable panel declared from GUI code, kept between events under its identifier.
struct GUIWindow
{
    int id = 0;
    GUIControlIDList controlIDs;
    Rectf rect{0, 0, 0, 0};
    // -1 when new or just clicked, else its index after the last sort.
    int order = -1;
    bool used = false;
    bool moved = false;
    bool forceRect = false;
    NativeGUIContent title;
    // Held only for the current event, so the window list never keeps script objects alive across frames.
    ScriptingGCHandle function = 0;
    ScriptingGCHandle skin = 0;
    ScriptingGCHandle style = 0;
    // The record of the style above, valid while it is held.
    GUIStyle* nativeStyle = nullptr;
    ColorRGBAf color{1, 1, 1, 1};
    ColorRGBAf backgroundColor{1, 1, 1, 1};
    ColorRGBAf contentColor{1, 1, 1, 1};
    bool enabled = true;
    Matrix4x4f matrix = Matrix4x4f::identity;

    ~GUIWindow();
    void ReleaseReferences();
};

// The windows of the GUI manager's keyboard state, index 0 the front-most.
struct GUIWindowState
{
    std::vector<GUIWindow*> windows;
    int focusedWindow = -1;
    bool needsSort = false;
    GUIWindow* currentWindow = nullptr;

    ~GUIWindowState();
};

// The window pass around the behaviours' calls of one event. Without a window state both do nothing.
void BeginGUIWindows(GUIState& state, bool setUpClip);
void EndGUIWindows(GUIState& state);
GUIWindow* GetFocusedGUIWindow(GUIState& state);
// The script references the windows held for this event.
void ReleaseGUIWindowReferences(GUIWindowState* windows);

// Declares the window for this event and answers the rectangle to use for it (a dragged or laid-out one wins
// over the caller's once).
Rectf DoGUIWindow(GUIState& state, int id, const Rectf& clientRect, ScriptingObjectPtr function,
                  const NativeGUIContent& title, ScriptingObjectPtr style, GUIStyle* nativeStyle,
                  ScriptingObjectPtr skin, bool forceRect);
// Only inside a window function; the handle is in window-local coordinates.
void DragGUIWindow(GUIState& state, const Rectf& handle);
// (0, 0, 0, 0) for an identifier without a window.
Rectf GetGUIWindowRect(GUIState& state, int id);
void MoveGUIWindow(GUIState& state, int id, const Rectf& rect);
