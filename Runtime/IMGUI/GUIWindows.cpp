#include "Runtime/IMGUI/GUIWindows.h"

// Windows are made by their declaration from script code; until a window is declared there is no window state,
// and the pass has nothing to send events to, lay out or draw.

GUIWindowState::~GUIWindowState()
{
    for (GUIWindow* window : windows)
        delete window;
}

void BeginGUIWindows(GUIState& state, bool)
{
    if (state.m_Windows == nullptr)
        return;
}

void EndGUIWindows(GUIState& state)
{
    if (state.m_Windows == nullptr)
        return;
}

GUIWindow* GetFocusedGUIWindow(GUIState& state)
{
    GUIWindowState* windows = state.m_Windows;
    if (windows == nullptr)
        return nullptr;
    for (GUIWindow* window : windows->windows)
        if (window->id == windows->focusedWindow)
            return window;
    return nullptr;
}

void ReleaseGUIWindowReferences(GUIWindowState*)
{
}
