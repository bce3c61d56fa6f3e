#pragma once

#include <vector>

#include "Runtime/IMGUI/GUIState.h"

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
